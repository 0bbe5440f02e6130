// How a script gets the program's exit code, with Wine's own cmd.exe: a batch file waits for the
// program, a GUI program too, and sets %ERRORLEVEL% to its exit code; so does `start "" /wait`.
// The box that no word brings up is answered on the screen, as a person would, so no other test
// shows one meanwhile.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

TEST(BatchFile, SeesTheExitCodeDirectlyAndThroughStartWait) {
  const std::filesystem::path directory = ScratchDirectory();
  // A private copy: no parameter file beside the build changes what the program does.
  std::filesystem::copy_file(MarrowdeneExe(), directory / "Marrowdene.exe");
  const std::string program = "\"" + WindowsPath(directory / "Marrowdene.exe") + "\"";
  std::ofstream(directory / "exit-codes.bat", std::ios::binary)
      << "@echo off\r\n"
      << program << " ShutDown\r\n"
      << "echo word %ERRORLEVEL%\r\n"
      << program << "\r\n"
      << "echo none %ERRORLEVEL%\r\n"
      << "start \"\" /wait " << program << " Restart Force\r\n"
      << "echo start-word %ERRORLEVEL%\r\n"
      << "start \"\" /wait " << program << " Logout=1\r\n"
      << "echo start-none %ERRORLEVEL%\r\n";
  const std::filesystem::path output = directory / "output.txt";

  bool ended = false;
  std::thread script([&] {
    Capture("timeout 300 wine cmd /c " + ShellQuoted(WindowsPath(directory / "exit-codes.bat")) +
            " >" + ShellQuoted(output.string()) + " 2>/dev/null");
    ended = true;
  });

  // Each box in turn: while it waits, the script waits too; then Return presses its OK. Without a
  // window manager a key takes a moment to arrive, so the same box may be seen more than once.
  std::set<std::string> boxes;  // the window ids seen
  std::string outputWhileFirstBoxWaited;
  for (int i = 0; i < 1200 && !ended; ++i) {
    std::string box =
        Capture("xdotool search --onlyvisible --name '^Parameter error$' 2>/dev/null");
    box = box.substr(0, box.find('\n'));
    if (!box.empty()) {
      if (boxes.empty()) outputWhileFirstBoxWaited = ReadFile(output);
      boxes.insert(box);
      Capture("xdotool windowfocus --sync " + box + " key Return 2>/dev/null");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  script.join();

  // Both boxes may have had the same window id; 87 from a run on a visible station says its box
  // was shown and answered, since one the system failed to show ends with another code.
  EXPECT_FALSE(boxes.empty()) << "no box appeared on the screen";
  EXPECT_EQ(outputWhileFirstBoxWaited, "word 0\r\n") << "the script waits for the box's answer";
  EXPECT_EQ(ReadFile(output), "word 0\r\nnone 87\r\nstart-word 0\r\nstart-none 87\r\n");
}

}  // namespace
}  // namespace EndToEnd
