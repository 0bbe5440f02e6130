#pragma once

// Runs the real Marrowdene.exe under Wine, in the session that ./dev test prepared (private
// prefix, virtual screen, session-ending program replaced by a recorder), and reports what the
// program asked of the system.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/RelayTrace.h"

namespace EndToEnd {

struct RunOptions {
  std::string commandLine;  // exact, as the program receives it
  // The command line above is UTF-8, started as Unicode (CreateProcessW); otherwise its bytes are
  // in the ANSI code page (CreateProcessA).
  bool wideCommandLine = false;
  std::filesystem::path workingDirectory;  // empty: a fresh scratch directory
  bool dismissBoxes = true;                // answer each message box with OK at once
  bool endAtBox = false;  // instead, end the program (ERROR_CANCELLED) once its box is seen
  bool sessionHelperDisabled = false;  // Wine then cannot end the session: requests fail
  std::string extraDebugChannels;      // more WINEDEBUG channels, e.g. "+loaddll"
  bool hiddenWindowStation = false;    // start on a window station no one sees (a service's)
  bool noScreen = false;               // no display: the system cannot show a box
  std::string locale;  // the Linux locale Wine takes its code pages from; empty: the session's
  // The sessions the stand-in wtsapi32.dll lists (MARROWDENE_TEST_SESSIONS, e.g.
  // "1:Active:alice"); empty: Wine's own, which lists none. InstallWtsapiStandIn() puts it in
  // place.
  std::string testSessions;
  // The sessions it lists once it has been asked to send a warning
  // (MARROWDENE_TEST_SESSIONS_AFTER_WARNING); empty: the same as before.
  std::string testSessionsAfterWarning;
  // Describe the first form the program shows, then close it: "click", "escape" or "close".
  std::string closeForm;
};

struct RunResult {
  unsigned long exitCode = 0;
  // The traced calls of the program into advapi32 and user32, in order.
  std::vector<RelayCall> calls;
  std::vector<std::string> boxes;            // captions of the message boxes that became visible
  std::vector<std::string> sessionRequests;  // command lines the session-ending program received
  // The warnings and logoffs the stand-in wtsapi32.dll was asked for, in order, as it records
  // them: "message server HANDLE session ID title TITLE style STYLE timeout SECONDS wait BWAIT
  // text TEXT" and "logoff server HANDLE session ID wait BWAIT".
  std::vector<std::string> logoffs;
  std::string debugOutput;  // all that Wine's debug channels printed, the relay trace included
  // The events the program wrote to the Application log (kept apart from the calls above).
  std::vector<ReportedEvent> events;
  // Every other top-level window of the program, hidden ones included, as "hidden CLASS TITLE" or
  // "visible CLASS TITLE" (a window made hidden and then shown may be listed twice).
  std::vector<std::string> windows;
  // Kept apart from those: the hidden helpers that the system itself makes once a thread has a
  // window, the input method's ("IME") and COM's ("OleMainThreadWndClass", message-only, yet
  // under Wine now and then seen as top-level).
  std::vector<std::string> systemWindows;
  int windowsGone = 0;  // windows, top-level or child, destroyed before the launcher saw them
  // With closeForm: the launcher's "form ..." and "control ..." lines.
  std::vector<std::string> form;
};

RunResult RunMarrowdene(const RunOptions& options);

// The Linux locale under which Wine's ANSI code page is 932 (Shift-JIS), and whether this machine
// has it (Debian: locales-all). Without it Wine keeps a single-byte code page.
inline constexpr const char* JapaneseLocale = "ja_JP.UTF-8";
bool JapaneseLocaleInstalled();

// The built program, and a command line that starts a private copy of it, alone in a scratch
// directory of this test's own: no parameter file left beside the build by a person changes what
// a test sees.
std::filesystem::path MarrowdeneExe();
std::string MarrowdeneCommandLine(std::string_view arguments);

// Puts the tests' stand-in wtsapi32.dll into the prefix's system32, where the program alone looks
// for it. Runs that do not ask for it (RunOptions::testSessions) keep loading Wine's own.
void InstallWtsapiStandIn();

// A new, empty directory inside the prefix's drive C, which the program sees as C:\...
std::filesystem::path ScratchDirectory();

// The file's bytes as they are; empty if it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// The text's lines, each without its line end (LF, or CR LF as the Windows helpers write them).
std::vector<std::string> Lines(const std::string& text);

// What a terminal shows of a program's output: without the control sequences (ESC [, parameters,
// a letter) and the carriage returns that `script` records.
std::string WithoutTerminalCodes(std::string_view recorded);

// Writes the bytes, as they are, to the file, replacing what it held.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// The directory that a drive letter stands for in the session: C: is the prefix's drive C; any
// other letter is mapped, the first time it is asked for, to a directory of its own in the prefix,
// and stays mapped for the whole test run. Tests that use a letter share it, so they keep to
// directories of their own on it.
std::filesystem::path DriveDirectory(char letter);

// How a Linux path looks to a Windows program in the session (C:\... or Z:\...).
std::string WindowsPath(const std::filesystem::path& path);

// Runs a shell command and returns what it printed on standard output.
std::string Capture(const std::string& shellCommand);

// The text quoted for a POSIX shell.
std::string ShellQuoted(const std::string& text);

}  // namespace EndToEnd
