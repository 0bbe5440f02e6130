/*
 * Runs the built program under Wine through a launcher and gathers what it did from the files the
 * run leaves behind. RunMarrowdene writes the command line into a new scratch directory, blocks on
 * the shell command that LaunchCommand builds, then parses the debug output, the launcher's report
 * and the logs into one RunResult. File work here uses Linux paths inside the prefix, and
 * WindowsPath translates those that programs under Wine receive. WINEPREFIX and DISPLAY must be
 * set before a path in the prefix is asked for.
 */
#include "tests/e2e/WineRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

namespace EndToEnd {
namespace fs = std::filesystem;

namespace {

// ADD_FAILURE marks the test as failed without ending it, so the caller carries on with an empty
// path.
fs::path Prefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr || std::getenv("DISPLAY") == nullptr) {
    ADD_FAILURE() << "No Wine session: run the tests with ./dev test, which prepares one";
    return {};
  }
  return prefix;
}

bool RequestAccepted(const std::vector<RelayCall>& calls) {
  for (const RelayCall& call : calls) {
    // The result is hexadecimal text: "00000001" counts as accepted, "00000000" as refused. A call
    // traced without a result is passed over, and testing for one first keeps the dereference
    // valid.
    if (call.function == "user32.ExitWindowsEx" && call.result &&
        std::stoul(*call.result, nullptr, 16) != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

// A line end closes a line rather than opening another: "a\r\nb\n" gives "a" and "b", and empty
// text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();  // the Windows helpers end their lines with CR LF
    lines.push_back(line);
  }
  return lines;
}

// For example, ESC "[31mred" followed by CR LF becomes "red" and LF.
std::string WithoutTerminalCodes(std::string_view recorded) {
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto isParameter = [](char c) { return (c >= '0' && c <= '9') || c == ';' || c == '?'; };
  std::string shown;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    if (recorded[i] == '\r') continue;
    if (recorded.substr(i).starts_with("\x1b[")) {
      std::size_t end = i + 2;
      while (end < recorded.size() && isParameter(recorded[end])) ++end;
      // Only a complete sequence is dropped. One that is cut short or holds another character
      // falls through, and its bytes are kept as text.
      if (end < recorded.size() && isLetter(recorded[end])) {
        // Stops on the closing letter; the loop's own increment then steps past it.
        i = end;
        continue;
      }
    }
    shown += recorded[i];
  }
  return shown;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so this closes them, adds an escaped quote
      // and opens them again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Standard error is not captured and the exit status is not passed on. If the pipe cannot be
// opened, the result is empty.
std::string Capture(const std::string& shellCommand) {
  std::string output;
  if (std::FILE* pipe = ::popen(shellCommand.c_str(), "r")) {
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    ::pclose(pipe);
  }
  return output;
}

bool JapaneseLocaleInstalled() {
  // `locale -a` prints the encoding as "utf8", so the text searched for differs from
  // JapaneseLocale.
  return Capture("locale -a").find("ja_JP.utf8") != std::string::npos;
}

fs::path MarrowdeneExe() { return fs::path(MARROWDENE_WINDOWS_BUILD) / "Marrowdene.exe"; }

std::string MarrowdeneCommandLine(std::string_view arguments) {
  // Copied on the first call only; later calls in the same process share this copy.
  static const fs::path privateCopy = [] {
    fs::path copy = ScratchDirectory() / "Marrowdene.exe";
    fs::copy_file(MarrowdeneExe(), copy);
    return copy;
  }();
  return "\"" + WindowsPath(privateCopy) + "\" " + std::string(arguments);
}

fs::path ScratchDirectory() {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running in parallel apart, and the atomic counter keeps
  // calls within one process apart: 1234-0, then 1234-1.
  fs::path directory =
      Prefix() / "drive_c" / "e2e" / (std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so an earlier run may have left a directory of the same name.
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller goes on to start a program that reads them.
  std::ofstream(file, std::ios::binary) << bytes;
}

fs::path DriveDirectory(char letter) {
  // tolower needs a value in the range of unsigned char; a negative char would be undefined
  // behaviour.
  const std::string drive(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  if (drive == "c") return Prefix() / "drive_c";
  fs::path directory = Prefix() / ("drive_" + drive);
  const fs::path link = Prefix() / "dosdevices" / (drive + ":");
  fs::create_directories(directory);
  std::error_code alreadyMapped;  // by another test running at the same time, or earlier
  fs::create_directory_symlink(directory, link, alreadyMapped);
  // The error code above is not examined. What counts is that the link, whoever made it, leads to
  // this directory.
  EXPECT_EQ(fs::read_symlink(link), directory) << link << " is mapped elsewhere";
  return directory;
}

std::string WindowsPath(const fs::path& path) {
  // Made absolute and normalized first, because the drive is chosen by comparing text.
  const std::string text = fs::absolute(path).lexically_normal().string();
  const std::string driveC = (Prefix() / "drive_c").lexically_normal().string();
  std::string windows =
      text.starts_with(driveC + "/") ? "C:" + text.substr(driveC.size()) : "Z:" + text;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

namespace {

// The shell command that starts the program through the launcher, with the command line that
// lies in the scratch directory and the run's options; what the launcher reports and what Wine's
// debug channels print go to files there.
std::string LaunchCommand(const RunOptions& options, const fs::path& scratch) {
  // The command changes into this directory first, but its output files are named through scratch,
  // so they land there whatever the working directory is.
  const fs::path workingDirectory =
      options.workingDirectory.empty() ? scratch : options.workingDirectory;
  const fs::path launcher = fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/Launch.exe";
  // The empty value disables mscoree and mshtml, which keeps Wine from offering to install Mono
  // and Gecko. For wineboot.exe, "n" loads the native file and "d" disables it.
  std::string overrides = "mscoree,mshtml=;wineboot.exe=";
  overrides += options.sessionHelperDisabled ? "d" : "n";
  if (!options.testSessions.empty()) overrides += ";wtsapi32=n";
  // eventlog: Wine prints the strings of each event written.
  std::string channels = "-all,+relay,+eventlog";
  if (!options.extraDebugChannels.empty()) channels += "," + options.extraDebugChannels;
  // The timeout only guards against a hang; a run normally takes well under a second.
  return "cd " + ShellQuoted(workingDirectory.string()) + " && MARROWDENE_SESSION_LOG=" +
         ShellQuoted(WindowsPath(scratch / "session-requests.log")) +
         " MARROWDENE_LOGOFF_LOG=" + ShellQuoted(WindowsPath(scratch / "logoffs.log")) +
         (options.testSessions.empty()
              ? ""
              : " MARROWDENE_TEST_SESSIONS=" + ShellQuoted(options.testSessions)) +
         (options.testSessionsAfterWarning.empty()
              ? ""
              : " MARROWDENE_TEST_SESSIONS_AFTER_WARNING=" +
                    ShellQuoted(options.testSessionsAfterWarning)) +
         " WINEDLLOVERRIDES=" + ShellQuoted(overrides) + " WINEDEBUG=" + ShellQuoted(channels) +
         (options.locale.empty() ? "" : " LC_ALL=" + ShellQuoted(options.locale)) +
         (options.noScreen ? " env -u DISPLAY" : "") + " timeout 300 wine " +
         ShellQuoted(launcher.string()) + " " +
         ShellQuoted(WindowsPath(scratch / "command-line.txt")) +
         (options.wideCommandLine ? " --wide" : "") +
         (options.dismissBoxes ? " --dismiss-box" : "") +
         (options.endAtBox ? " --end-at-box" : "") +
         (options.hiddenWindowStation ? " --hidden-window-station" : "") +
         (options.closeForm.empty() ? "" : " --close-form " + ShellQuoted(options.closeForm)) +
         " >" + ShellQuoted((scratch / "launch.txt").string()) + " 2>" +
         ShellQuoted((scratch / "relay.txt").string());
}

// What Wine's debug channels printed: the calls and the events written.
void ReadDebugOutput(std::string debugOutput, RunResult& result) {
  // Stored before parsing, because the move empties the parameter; both parsers read the stored
  // text.
  result.debugOutput = std::move(debugOutput);
  result.calls = RequestCalls(result.debugOutput);
  result.events = ParseReportedEvents(result.debugOutput);
}

// What the launcher saw: the exit code, the boxes, the windows and the form. False if it reported
// no exit.
bool ReadLauncherReport(const std::string& report, RunResult& result) {
  bool exited = false;
  for (const std::string& line : Lines(report)) {
    if (line.starts_with("exit ")) {
      result.exitCode = std::stoul(line.substr(5));
      exited = true;
    } else if (line.starts_with("box ")) {
      result.boxes.push_back(line.substr(4));
    } else if (line == "window gone") {
      ++result.windowsGone;
    } else if (line.starts_with("window ")) {
      // "window hidden IME Default IME" yields the class "IME" and goes to systemWindows, stored
      // whole as "hidden IME Default IME".
      const std::string window = line.substr(7);
      std::istringstream words(window);
      std::string visibility, className;
      words >> visibility >> className;
      const bool system = className == "IME" || className == "OleMainThreadWndClass";
      (system ? result.systemWindows : result.windows).push_back(window);
    } else if (line.starts_with("form ") || line.starts_with("control ")) {
      result.form.push_back(line);
    }
  }
  return exited;
}

// Wine starts the session-ending program after ExitWindowsEx has returned: waits, for at most a
// minute, until the recorder has written what it received.
std::vector<std::string> AwaitSessionRequests(const fs::path& log) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::string recorded = ReadFile(log);
  // Polls until the first read that finds any text; at the deadline the result is an empty list.
  while (recorded.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    recorded = ReadFile(log);
  }
  return Lines(recorded);
}

}  // namespace

void InstallWtsapiStandIn() {
  // Copied under another name and renamed, so that no program ever loads half a file.
  const fs::path system32 = DriveDirectory('C') / "windows/system32";
  // Lies in the same directory as its target, so the rename replaces the file in one step. The
  // process id keeps parallel installers from writing to the same partial file.
  const fs::path partial = system32 / ("wtsapi32.dll." + std::to_string(::getpid()));
  fs::copy_file(fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/wtsapi32.dll", partial,
                fs::copy_options::overwrite_existing);
  fs::rename(partial, system32 / "wtsapi32.dll");
}

RunResult RunMarrowdene(const RunOptions& options) {
  const fs::path scratch = ScratchDirectory();
  // Passed in a file, so no shell quoting touches its exact bytes.
  WriteFile(scratch / "command-line.txt", options.commandLine);
  std::system(LaunchCommand(options, scratch).c_str());

  RunResult result;
  ReadDebugOutput(ReadFile(scratch / "relay.txt"), result);
  const std::string report = ReadFile(scratch / "launch.txt");
  // A missing exit line fails the test but does not stop it: the result is still filled in, with
  // exitCode left at 0.
  EXPECT_TRUE(ReadLauncherReport(report, result)) << "the launcher did not report an exit:\n"
                                                  << report;
  // The stand-in writes each logoff before it returns, so the log is whole once the program ends.
  result.logoffs = Lines(ReadFile(scratch / "logoffs.log"));
  // Without an accepted request the log would stay empty, and waiting for it would cost the full
  // minute.
  if (RequestAccepted(result.calls)) {
    result.sessionRequests = AwaitSessionRequests(scratch / "session-requests.log");
  }
  return result;
}

}  // namespace EndToEnd
