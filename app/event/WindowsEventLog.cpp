// The run's event, written to the Application log through the system's event logging.

#include "app/event/WindowsEventLog.h"

#include <windows.h>

#include <vector>

#include "platform/UniqueHandle.h"
#include "platform/WindowsToken.h"
#include "platform/text/Utf8.h"

// The values of the system's own headers.
static_assert(Marrowdene::NoShutdownInProgress == ERROR_NO_SHUTDOWN_IN_PROGRESS);

namespace Marrowdene {
namespace {

void DeregisterSource(HANDLE source) { ::DeregisterEventSource(source); }
using TUniqueEventSource = Platform::TUniqueHandle<HANDLE, DeregisterSource, nullptr>;

// The user of this process's token, for the event's User; empty if it cannot be read, and the
// event is then written without one.
Platform::TSid ProcessUserSid() {
  HANDLE opened = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) return {};
  const Platform::TUniqueKernelHandle token(opened);
  return Platform::TokenUserSid(token.get()).value_or(Platform::TSid{});
}

WORD EventType(TEventLevel level) {
  switch (level) {
    case TEventLevel::Information:
      return EVENTLOG_INFORMATION_TYPE;
    case TEventLevel::Warning:
      return EVENTLOG_WARNING_TYPE;
    case TEventLevel::Error:
      return EVENTLOG_ERROR_TYPE;
  }
  return EVENTLOG_ERROR_TYPE;
}

}  // namespace

bool TWindowsEventLog::Write(const TRunEvent& event) {
  // Where the source is not registered, Windows still records the event with its strings.
  // https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-registereventsourcea
  const TUniqueEventSource source(::RegisterEventSourceA(nullptr, EventSourceName.data()));
  if (!source) return false;
  // Wide, so that the record holds each text as written, whatever the ANSI code page can spell.
  std::vector<std::u16string> wide;
  wide.reserve(event.Strings.size());
  for (const std::string& text : event.Strings) wide.push_back(Platform::Utf16Of(text));
  std::vector<const wchar_t*> strings;
  strings.reserve(wide.size());
  for (const std::u16string& text : wide) {
    strings.push_back(reinterpret_cast<const wchar_t*>(text.c_str()));
  }
  Platform::TSid user = ProcessUserSid();
  return ::ReportEventW(source.get(), EventType(event.Level), 0, event.Id,
                        user.empty() ? nullptr : user.data(), static_cast<WORD>(strings.size()), 0,
                        strings.data(), nullptr) != FALSE;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text =
      buffer != nullptr
          ? Platform::Utf8Of(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length))
          : std::string();
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace Marrowdene
