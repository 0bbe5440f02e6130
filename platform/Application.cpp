#include "platform/Application.h"

#include <cstdlib>

namespace Platform {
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

void Halt(UINT exitCode) { std::exit(static_cast<int>(exitCode)); }

}  // namespace Platform
