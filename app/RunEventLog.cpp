// The run's event, written to the Application log through the system's event logging.

#include "app/RunEventLog.h"

#include <windows.h>

#include <vector>

#include "platform/SystemCodePage.h"
#include "platform/UniqueHandle.h"

namespace Marrowdene {
namespace {

// Wraps the system call, whose calling convention and BOOL result are its own, in a plain function
// that can serve as the template argument below.
void DeregisterSource(HANDLE source) { ::DeregisterEventSource(source); }
using UniqueEventSource = Frame::UniqueHandle<HANDLE, DeregisterSource, nullptr>;

class TApplicationLog final : public TEventWriter {
 public:
  bool Write(const TRunEvent& event) override {
    // Where the source is not registered, Windows still records the event with its strings.
    // https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-registereventsourcea
    const UniqueEventSource source(::RegisterEventSourceA(nullptr, EventSourceName.data()));
    if (!source) return false;
    // Only pointers are gathered, in the order of the insertion numbers: Strings[0] becomes %1.
    // They borrow from the event, which must stay unchanged until the report call returns.
    std::vector<const char*> strings;
    for (const std::string& text : event.Strings) strings.push_back(text.c_str());
    const WORD type =
        event.Level == TEventLevel::Error ? EVENTLOG_ERROR_TYPE : EVENTLOG_INFORMATION_TYPE;
    return ::ReportEventA(source.get(), type, 0, event.Id, nullptr,
                          static_cast<WORD>(strings.size()), 0, strings.data(), nullptr) != FALSE;
  }
};

}  // namespace

std::string SystemErrorText(unsigned long code) {
  char* buffer = nullptr;
  // With ALLOCATE_BUFFER the system stores a new buffer's address through this argument, hence the
  // cast. IGNORE_INSERTS is needed because no arguments are passed for a message's own %1.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  // On failure the buffer stays null and the length 0, so the text is empty.
  std::string text(buffer != nullptr ? buffer : "", length);
  ::LocalFree(buffer);
  // System messages end in a line break: code 5 gives "Access is denied." without its "\r\n".
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// The composed event is returned whether or not the log took it.
TRunEvent ReportRun(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                    const TRunOutcome& outcome) {
  TApplicationLog log;
  TRunEvent event = ComposeRunEvent(list, sources, outcome, Frame::IsAnsiLeadByte);
  WriteRunEvent(log, event);
  return event;
}

}  // namespace Marrowdene
