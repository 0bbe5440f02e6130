#include "platform/Application.h"

#include <cstdlib>

#include "platform/WindowsMessageBox.h"

namespace Frame {
TApplication Application;

void TApplication::Run() {
  mainForm_->Show();
  const HWND mainWindow = mainForm_->Handle();
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    // The dialog keys: Tab between controls, Esc for the cancel button.
    if (::IsDialogMessageA(mainWindow, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

TMessageBoxResult TApplication::MessageBox(const char* text, const char* caption, UINT flags) {
  TWindowsMessageBox system;
  return ShowMessageBox(system, text, caption, flags);
}

void Halt(UINT exitCode) { std::exit(static_cast<int>(exitCode)); }

}  // namespace Frame
