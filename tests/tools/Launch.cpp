// Test helper: starts a program with an exact raw command line, read from a file, so that quotes,
// tabs and control bytes reach it unchanged; watches every top-level window of the program, hidden
// ones included, while it runs; prints its full 32-bit exit code.
//
//   Launch.exe COMMAND-LINE-FILE [--wide] [--dismiss-box | --end-at-box]
//              [--hidden-window-station] [--close-form click|escape|close]
//
// The file's bytes are the command line in the ANSI code page, passed to CreateProcessA; with
// --wide they are UTF-8, and the command line is started as Unicode through CreateProcessW, as
// Explorer, PowerShell, a service manager or a deployment agent start programs.
//
// Output, one line each:
//   box <caption>                        a message box of the program became visible
//   window hidden|visible <class> <title>  any other top-level window of the program: when it is
//                                        first seen, and again once it becomes visible
//   window gone                          a window of the program, top-level or child, that was
//                                        destroyed before the launcher could look at it
//   exit <code>                          the program ended with this exit code
// With --dismiss-box, each message box is answered with OK as soon as it is seen; with
// --end-at-box, the program is ended (exit code ERROR_CANCELLED) as soon as a box of its is
// seen, as a box that no one answers leaves it, and as Task Scheduler ends it after its limit. With
// --hidden-window-station, the program starts on a new window station that no one sees, as a
// service's or an unattended task's would be; it inherits the station from the launcher.
//
// With --close-form, the first other window of the program that becomes visible is taken for a
// form: the launcher describes it and its child windows, then closes it as a person would, by
// clicking its first button, pressing Esc, or with the window's close command (Alt+F4):
//   form <class> <style> <exstyle> <left> <top> <width> <height> <client width> <client height>
//        <screen width> <screen height> <title>
//   control <class> <id> <style> <exstyle> <left> <top> <width> <height> <title>
// Styles are in hexadecimal; a control's position is relative to the form's client area; the
// controls come in the order of their windows, which is also the tab order. A program still
// running a minute after it started is ended with ERROR_TIMEOUT, so a form that does not appear or
// does not close fails its test rather than hanging it.
//
// Windows are seen two ways: the system tells the launcher of each window the program creates,
// soon after it happens, and the launcher looks at all top-level windows every few milliseconds.
// So no window escapes, however short its life; but one that is gone by the time the launcher
// hears of it can no longer say what it was (a box's buttons, for example, once the box has
// been answered). Message-only windows are not top-level and not reported, as long as the system
// keeps them apart: Wine now and then lists COM's hidden window of a thread among the top-level.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/UniqueHandle.h"

namespace {

struct Watch {
  DWORD processId = 0;
  bool dismissBoxes = false;
  bool endAtBox = false;
  HANDLE process = nullptr;
  std::string closeForm;  // click, escape or close; empty: leave the program's windows alone
  bool formClosed = false;
  std::set<HWND> seen;
  std::set<HWND> seenVisible;
};

Watch watch;

std::string ClassName(HWND window) {
  char name[256] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

std::string Text(HWND window) {
  char text[512] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

unsigned long Style(HWND window, int which) {
  return static_cast<unsigned long>(::GetWindowLongPtrA(window, which));
}

// Describes the form and its controls, then closes it the way that --close-form names.
void DescribeAndCloseForm(HWND form) {
  RECT frame = {};
  RECT client = {};
  ::GetWindowRect(form, &frame);
  ::GetClientRect(form, &client);
  std::printf("form %s %lx %lx %ld %ld %ld %ld %ld %ld %d %d %s\n", ClassName(form).c_str(),
              Style(form, GWL_STYLE), Style(form, GWL_EXSTYLE), frame.left, frame.top,
              frame.right - frame.left, frame.bottom - frame.top, client.right, client.bottom,
              ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), Text(form).c_str());
  HWND button = nullptr;
  for (HWND control = ::GetWindow(form, GW_CHILD); control != nullptr;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    RECT bounds = {};
    ::GetWindowRect(control, &bounds);
    ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
    std::printf("control %s %d %lx %lx %ld %ld %ld %ld %s\n", ClassName(control).c_str(),
                ::GetDlgCtrlID(control), Style(control, GWL_STYLE), Style(control, GWL_EXSTYLE),
                bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                Text(control).c_str());
    if (button == nullptr && ClassName(control) == "Button") button = control;
  }
  std::fflush(stdout);

  if (watch.closeForm == "click" && button != nullptr) {
    // A click as the mouse makes it: the button's own press and release.
    ::PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::PostMessageA(button, WM_LBUTTONUP, 0, 0);
  } else if (watch.closeForm == "escape") {
    // Showing the form gave it the keyboard focus.
    ::PostMessageA(form, WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageA(form, WM_KEYUP, VK_ESCAPE, 0);
  } else if (watch.closeForm == "close") {
    ::PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

void LookAtWindow(HWND window) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != watch.processId) return;

  const std::string className = ClassName(window);
  const std::string title = Text(window);
  const bool visible = ::IsWindowVisible(window) != FALSE;
  const bool isBox = className == "#32770";
  const bool firstSeen = watch.seen.insert(window).second;
  const bool firstVisible = visible && watch.seenVisible.insert(window).second;
  if (isBox) {
    if (firstVisible) std::printf("box %s\n", title.c_str());
    if (visible && watch.dismissBoxes) {
      ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    if (visible && watch.endAtBox) ::TerminateProcess(watch.process, ERROR_CANCELLED);
  } else if (firstSeen || firstVisible) {
    std::printf("window %s %s %s\n", visible ? "visible" : "hidden", className.c_str(),
                title.c_str());
  }
  std::fflush(stdout);
  if (!isBox && visible && !watch.closeForm.empty() && !watch.formClosed) {
    watch.formClosed = true;
    DescribeAndCloseForm(window);
  }
}

BOOL CALLBACK LookAtTopLevelWindow(HWND window, LPARAM /*context*/) {
  LookAtWindow(window);
  return TRUE;
}

void CALLBACK WindowCreated(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG object,
                            LONG child, DWORD /*thread*/, DWORD /*time*/) {
  if (object != OBJID_WINDOW || child != CHILDID_SELF || window == nullptr) return;
  if (!::IsWindow(window)) {
    if (watch.seen.insert(window).second) {
      std::printf("window gone\n");
      std::fflush(stdout);
    }
    return;
  }
  if (::GetAncestor(window, GA_PARENT) == ::GetDesktopWindow()) LookAtWindow(window);
}

void StopHearing(HWINEVENTHOOK hook) { ::UnhookWinEvent(hook); }
using UniqueWinEventHook = Platform::TUniqueHandle<HWINEVENTHOOK, StopHearing, nullptr>;

// A window station made without WSF_VISIBLE: what a box on it shows, no one sees. The launcher
// stays on it to the end, so its handle is left to close with the process.
bool MoveToHiddenWindowStation() {
  const HWINSTA station = ::CreateWindowStationA("MarrowdeneHidden", 0, GENERIC_ALL, nullptr);
  return station != nullptr && ::SetProcessWindowStation(station);
}

// The text as UTF-16; false if it is no UTF-8.
bool Utf8ToWide(const std::string& utf8, std::wstring& wide) {
  if (utf8.empty()) return true;
  const int count = static_cast<int>(utf8.size());
  const int size =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), count, nullptr, 0);
  if (size <= 0) return false;
  wide.resize(static_cast<std::size_t>(size));
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), count, wide.data(),
                               size) == size;
}

// Starts the program suspended, so that the launcher hears of its very first window; the system's
// error code, or ERROR_SUCCESS.
DWORD Start(std::string& commandLine, PROCESS_INFORMATION& process) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  return ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &process)
             ? ERROR_SUCCESS
             : ::GetLastError();
}

DWORD Start(std::wstring& commandLine, PROCESS_INFORMATION& process) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &process)
             ? ERROR_SUCCESS
             : ::GetLastError();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: Launch COMMAND-LINE-FILE [--wide] [--dismiss-box | --end-at-box]\n"
                 "              [--hidden-window-station] [--close-form click|escape|close]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::string commandLine((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  bool wide = false;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--wide") wide = true;
    if (option == "--dismiss-box") watch.dismissBoxes = true;
    if (option == "--end-at-box") watch.endAtBox = true;
    if (option == "--close-form" && i + 1 < argc) watch.closeForm = argv[++i];
    if (option == "--hidden-window-station" && !MoveToHiddenWindowStation()) {
      std::printf("hidden-window-station-failed %lu\n", ::GetLastError());
      return 2;
    }
  }

  std::wstring wideCommandLine;
  if (wide && !Utf8ToWide(commandLine, wideCommandLine)) {
    std::printf("command-line-not-utf8\n");
    return 2;
  }
  PROCESS_INFORMATION process = {};
  // Under heavy load Wine now and then fails to bring a new process up at all and says
  // ERROR_INTERNAL_ERROR; the program has not run then, so starting it again is safe.
  DWORD error = ERROR_INTERNAL_ERROR;
  for (int attempt = 0; attempt < 3 && error == ERROR_INTERNAL_ERROR; ++attempt) {
    error = wide ? Start(wideCommandLine, process) : Start(commandLine, process);
  }
  if (error != ERROR_SUCCESS) {
    std::printf("launch-failed %lu\n", error);
    return 2;
  }
  const Platform::TUniqueKernelHandle running(process.hProcess);
  const Platform::TUniqueKernelHandle mainThread(process.hThread);
  watch.processId = process.dwProcessId;
  watch.process = running.get();
  const UniqueWinEventHook hook(::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr,
                                                  WindowCreated, process.dwProcessId, 0,
                                                  WINEVENT_OUTOFCONTEXT));
  ::ResumeThread(mainThread.get());
  const ULONGLONG startedAt = ::GetTickCount64();
  // The system's news of a window comes as messages to this thread.
  const auto hearNews = [] {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
  };
  const HANDLE waitFor = running.get();
  while (::MsgWaitForMultipleObjects(1, &waitFor, FALSE, 20, QS_ALLINPUT) != WAIT_OBJECT_0) {
    hearNews();
    ::EnumWindows(LookAtTopLevelWindow, 0);
    if (!watch.closeForm.empty() && ::GetTickCount64() - startedAt > 60'000) {
      ::TerminateProcess(running.get(), ERROR_TIMEOUT);
    }
  }
  hearNews();  // of windows made just before the program ended
  DWORD exitCode = 0;
  ::GetExitCodeProcess(running.get(), &exitCode);
  std::printf("exit %lu\n", exitCode);
  return 0;
}
