// The parameter error box on the virtual screen, seen and answered as a person would with the
// keyboard. No other test shows a box meanwhile: this one looks for it by its caption.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

std::string VisibleWindows(const std::string& namePattern) {
  return Capture("xdotool search --onlyvisible --name " + ShellQuoted(namePattern) +
                 " 2>/dev/null");
}

TEST(ParameterErrorBox, AppearsOnScreenAndTheProgramEndsOnlyOnceItIsAnswered) {
  std::atomic<bool> ended{false};
  RunResult run;
  std::thread program([&] {
    run = RunMarrowdene({.commandLine = MarrowdeneCommandLine("Force"), .dismissBoxes = false});
    ended = true;
  });

  std::string box;
  for (int i = 0; i < 600 && box.empty() && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    box = VisibleWindows("^Parameter error$");
  }
  if (box.empty()) {
    program.join();
    FAIL() << "no box appeared on the screen";
  }
  box = box.substr(0, box.find('\n'));

  // The box waits for its answer: the program has not ended, and its form is nowhere to be seen.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(ended) << "the program ended while its box was still open";
  EXPECT_EQ(VisibleWindows("Quennick Corvandel|^Form1$"), "");
  const std::string screenshot = std::string(MARROWDENE_HOST_BUILD) + "/parameter-error-box.png";
  EXPECT_EQ(std::system(("import -window " + box + " " + ShellQuoted(screenshot)).c_str()), 0);

  // Return presses OK, the box's default button.
  Capture("xdotool windowfocus --sync " + box + " key Return");
  program.join();
  EXPECT_EQ(run.exitCode, 87u);
  EXPECT_EQ(run.boxes, std::vector<std::string>{"Parameter error"});
  EXPECT_TRUE(run.windows.empty());
  EXPECT_EQ(VisibleWindows("^Parameter error$"), "") << "the box is gone";
}

}  // namespace
}  // namespace EndToEnd
