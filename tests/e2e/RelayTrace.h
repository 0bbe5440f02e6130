#pragma once

// Reads Wine's relay trace: the calls a program made into the traced system functions, with their
// arguments as Wine prints them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace EndToEnd {

struct RelayCall {
  std::string thread;                  // Wine's thread id, as printed
  std::string function;                // "dll.Function", e.g. "user32.ExitWindowsEx"
  std::vector<std::string> arguments;  // as printed: hex numbers, or a pointer and a quoted text
  std::optional<std::string> result;   // the returned value in hex, once the call has returned

  // The text of argument i, for arguments printed as a pointer and a quoted text.
  std::string Text(std::size_t i) const;
};

// A text as Wine prints it, as a C string with each character beyond ASCII as "\" and four hex
// digits, back in UTF-8.
std::string FromWinePrinted(std::string_view printed);

// The calls in the order they were made; lines that are not calls or returns are passed over.
std::vector<RelayCall> ParseRelayTrace(std::string_view trace);

// The calls that the tests of the requests look at: those into advapi32 and user32, without the
// calls that write the run's event, which follows the request or comes before the box, and without
// the registry reads. The trace also shows the program's file calls, for ./dev run; the registry
// reads, traced for IfNotPending=Skip, are made by Wine's own DLLs and the launcher too, from any
// thread at any moment of the run, so the tests of that option pick the program's own out of the
// whole trace.
std::vector<RelayCall> RequestCalls(std::string_view trace);

// An event the program wrote with ReportEventW, as the relay trace and Wine's eventlog channel
// (which prints each insertion string) show it.
struct ReportedEvent {
  unsigned type = 0;  // EVENTLOG_ERROR_TYPE 1, EVENTLOG_WARNING_TYPE 2, EVENTLOG_INFORMATION_TYPE 4
  unsigned long id = 0;
  bool userSid = false;  // whether a user's SID was given (lpUserSid not NULL)
  std::vector<std::string> strings;
};

// The events in the order written; needs the channels +relay and +eventlog.
std::vector<ReportedEvent> ParseReportedEvents(std::string_view trace);

}  // namespace EndToEnd
