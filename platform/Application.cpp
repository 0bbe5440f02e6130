#include "Application.h"

#include <cstdlib>

#include "WindowStation.h"

namespace Frame {
namespace {

class TSystemMessageBox final : public TMessageBoxSystem {
 public:
  std::optional<bool> WindowStationVisible() override { return ProcessWindowStationVisible(); }

  int Show(const char* text, const char* caption, unsigned flags) override {
    // No owner window: the program shows none, and an unowned box gets a taskbar button of its
    // own.
    return ::MessageBoxA(nullptr, text, caption, flags | MB_APPLMODAL);
  }

  unsigned long LastError() override { return ::GetLastError(); }
};

}  // namespace

TApplication Application;

void TApplication::Initialize() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = TForm::WindowProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hIcon = ::LoadIconA(windowClass.hInstance, "MAINICON");
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // Win32 takes a class background colour as a system colour index plus one, cast to a brush.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = TForm::WindowClassName;
  ::RegisterClassA(&windowClass);
}

void TApplication::Run() {
  const HWND mainWindow = mainForm_ ? mainForm_->Handle() : nullptr;
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    // The dialog keys: Tab between controls, Esc for the cancel button.
    if (mainWindow != nullptr && ::IsDialogMessageA(mainWindow, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

TMessageBoxResult TApplication::MessageBox(const char* text, const char* caption, UINT flags) {
  TSystemMessageBox system;
  return ShowMessageBox(system, text, caption, flags);
}

void Halt(UINT exitCode) { std::exit(static_cast<int>(exitCode)); }

}  // namespace Frame
