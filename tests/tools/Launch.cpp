// Test helper: starts a program with an exact raw command line, read from a file, so that quotes,
// tabs and control bytes reach it unchanged; watches the program's top-level windows while it
// runs; prints its full 32-bit exit code.
//
//   Launch.exe COMMAND-LINE-FILE [--dismiss-box] [--hidden-window-station]
//
// Output, one line each:
//   box <caption>           a message box of the program became visible
//   window <class> <title>  any other window of the program became visible
//   exit <code>             the program ended with this exit code
// With --dismiss-box, each message box is answered with OK as soon as it is seen. With
// --hidden-window-station, the program starts on a new window station that no one sees, as a
// service's or an unattended task's would be; it inherits the station from the launcher.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

struct Watch {
  DWORD processId;
  bool dismissBoxes;
  std::set<HWND> seen;
};

BOOL CALLBACK LookAtWindow(HWND window, LPARAM context) {
  // EnumWindows hands our context back as an integer.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  auto& watch = *reinterpret_cast<Watch*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != watch.processId || !::IsWindowVisible(window)) return TRUE;

  char className[256] = {};
  char title[512] = {};
  ::GetClassNameA(window, className, sizeof className);
  ::GetWindowTextA(window, title, sizeof title);
  const bool isBox = std::string(className) == "#32770";
  if (watch.seen.insert(window).second) {
    if (isBox) {
      std::printf("box %s\n", title);
    } else {
      std::printf("window %s %s\n", className, title);
    }
    std::fflush(stdout);
  }
  if (isBox && watch.dismissBoxes) {
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  return TRUE;
}

// A window station made without WSF_VISIBLE: what a box on it shows, no one sees. The launcher
// stays on it to the end, so its handle is left to close with the process.
bool MoveToHiddenWindowStation() {
  const HWINSTA station = ::CreateWindowStationA("MarrowdeneHidden", 0, GENERIC_ALL, nullptr);
  return station != nullptr && ::SetProcessWindowStation(station);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: Launch COMMAND-LINE-FILE [--dismiss-box] [--hidden-window-station]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::string commandLine((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  bool dismissBoxes = false;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--dismiss-box") dismissBoxes = true;
    if (option == "--hidden-window-station" && !MoveToHiddenWindowStation()) {
      std::printf("hidden-window-station-failed %lu\n", ::GetLastError());
      return 2;
    }
  }

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // Under heavy load Wine now and then fails to bring a new process up at all and says
  // ERROR_INTERNAL_ERROR; the program has not run then, so starting it again is safe.
  DWORD error = ERROR_INTERNAL_ERROR;
  for (int attempt = 0; attempt < 3 && error == ERROR_INTERNAL_ERROR; ++attempt) {
    error = ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process)
                ? ERROR_SUCCESS
                : ::GetLastError();
  }
  if (error != ERROR_SUCCESS) {
    std::printf("launch-failed %lu\n", error);
    return 2;
  }
  Watch watch{process.dwProcessId, dismissBoxes, {}};
  while (::WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    ::EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&watch));
  }
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  std::printf("exit %lu\n", exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return 0;
}
