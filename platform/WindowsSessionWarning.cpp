#include "platform/WindowsSessionWarning.h"

#include <windows.h>
#include <wtsapi32.h>

#include <string>

#include "platform/SystemErrors.h"
#include "platform/WtsApiLibrary.h"
#include "platform/text/Utf8.h"

namespace Platform {
namespace {

using SendMessageFunction = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, DWORD, LPWSTR, DWORD, DWORD, DWORD,
                                          DWORD*, BOOL);

// The call takes its strings' lengths in bytes, without a terminating zero.
DWORD Bytes(const std::u16string& text) {
  return static_cast<DWORD>(text.size() * sizeof(char16_t));
}

}  // namespace

unsigned long TWindowsSessionWarning::SendWarning(unsigned long sessionId, const std::string& title,
                                                  const std::string& text,
                                                  unsigned long timeoutSeconds) {
  const TWtsApiLibrary wtsapi = LoadWtsApi();
  if (!wtsapi.Module) return ErrorOrUnexplained(wtsapi.Error);
  const auto sendMessage = WtsApiFunction<SendMessageFunction>(wtsapi, "WTSSendMessageW");
  if (sendMessage == nullptr) return ERROR_PROC_NOT_FOUND;
  std::u16string wideTitle = Utf16Of(title);
  std::u16string wideText = Utf16Of(text);
  DWORD response = 0;
  // https://learn.microsoft.com/windows/win32/api/wtsapi32/nf-wtsapi32-wtssendmessagew
  // bWait FALSE: the box stays on the user's screen while the run goes on to the next session;
  // the timeout takes it away once the wait is over.
  if (!sendMessage(WTS_CURRENT_SERVER_HANDLE, sessionId, reinterpret_cast<LPWSTR>(wideTitle.data()),
                   Bytes(wideTitle), reinterpret_cast<LPWSTR>(wideText.data()), Bytes(wideText),
                   MB_OK | MB_ICONWARNING, timeoutSeconds, &response, FALSE)) {
    return LastErrorOrUnexplained();
  }
  return 0;
}

void TWindowsSessionWarning::Wait(unsigned long seconds) {
  // Whole seconds up to an hour fit a DWORD of milliseconds many times over.
  ::Sleep(static_cast<DWORD>(seconds) * 1000);
}

}  // namespace Platform
