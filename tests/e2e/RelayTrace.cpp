/*
 * Turns the text of a Wine debug trace into lists of calls and of reported events, one line at a
 * time. ParseRelayTrace pairs a return with an earlier call of the same thread and function, and
 * RequestCalls narrows that list, first by event-log stretches and then by function name.
 * ParseReportedEvents goes through the text by itself, because it also needs the eventlog lines
 * that the relay parser passes over. Line order matters to both parsers: a return or an insertion
 * string is attached to something already read.
 */
#include "tests/e2e/RelayTrace.h"

#include "platform/text/Utf8.h"

#include <sstream>

namespace EndToEnd {
namespace {

// Splits at commas that stand outside quoted texts.
std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  // A call without arguments gives an empty list; the push after the loop would otherwise add one
  // empty argument.
  if (text.empty()) return arguments;
  std::string current;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash and the character after it are copied as a pair, so an escaped quote does not
    // end the quoted text. The escape itself stays in the argument.
    if (quoted && c == '\\' && i + 1 < text.size()) {
      current += c;
      current += text[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    // For example, 0001,00ab L"a,b" gives two arguments, 0001 and 00ab L"a,b".
    if (c == ',' && !quoted) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  arguments.push_back(current);
  return arguments;
}

// The calls without those that write the run's events to the Application log: from the event
// source's registration to its deregistration, with whatever the program asks in between (the
// token it reads the user from).
std::vector<RelayCall> WithoutEventLogCalls(const std::vector<RelayCall>& calls) {
  std::vector<RelayCall> kept;
  std::string writingThread;  // the thread between a registration and its deregistration
  for (const RelayCall& call : calls) {
    // The thread is set before the test below and cleared after it, so the registration and the
    // deregistration are dropped along with what lies between them. Calls that other threads make
    // meanwhile are kept.
    if (call.function == "advapi32.RegisterEventSourceA") writingThread = call.thread;
    const bool eventCall = !writingThread.empty() && call.thread == writingThread;
    if (eventCall && call.function == "advapi32.DeregisterEventSource") writingThread.clear();
    if (!eventCall) kept.push_back(call);
  }
  return kept;
}

}  // namespace

std::string FromWinePrinted(std::string_view printed) {
  std::u16string wide;
  const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  for (std::size_t i = 0; i < printed.size(); ++i) {
    // Needs four lowercase hex digits: \20ac becomes the single unit 0x20AC. Units are gathered as
    // UTF-16 first, so that the two escapes of a surrogate pair stand together when converted.
    if (printed[i] == '\\' && i + 4 < printed.size() && isHex(printed[i + 1]) &&
        isHex(printed[i + 2]) && isHex(printed[i + 3]) && isHex(printed[i + 4])) {
      wide.push_back(
          static_cast<char16_t>(std::stoul(std::string(printed.substr(i + 1, 4)), nullptr, 16)));
      i += 4;
      continue;
    }
    // Drops the backslash and keeps what it escapes. Taking both at once stops the second of two
    // backslashes from starting a hex escape.
    if (printed[i] == '\\' && i + 1 < printed.size()) ++i;
    // The cast keeps a byte above 0x7F from being sign-extended into a different unit.
    wide.push_back(static_cast<unsigned char>(printed[i]));
  }
  return Platform::Utf8Of(wide);
}

std::string RelayCall::Text(std::size_t i) const {
  const std::string& argument = arguments.at(i);
  const std::size_t open = argument.find('"');
  const std::size_t close = argument.rfind('"');
  // No quote, or a single one, gives an empty text. Escapes inside the quotes are left as printed.
  if (open == std::string::npos || close == open) return {};
  return argument.substr(open + 1, close - open - 1);
}

std::vector<RelayCall> ParseRelayTrace(std::string_view trace) {
  std::vector<RelayCall> calls;
  std::istringstream lines{std::string(trace)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string thread = line.substr(0, colon);
    const std::string_view rest = std::string_view(line).substr(colon + 1);
    if (rest.starts_with("Call ") && !rest.starts_with("Call PE DLL") &&
        !rest.starts_with("Call TLS")) {
      const std::size_t open = rest.find('(');
      // Searched from the end, since a quoted argument may itself contain this text.
      const std::size_t close = rest.rfind(") ret=");
      if (open == std::string_view::npos || close == std::string_view::npos) continue;
      RelayCall call;
      call.thread = thread;
      call.function = std::string(rest.substr(5, open - 5));
      call.arguments = SplitArguments(rest.substr(open + 1, close - open - 1));
      calls.push_back(std::move(call));
    } else if (rest.starts_with("Ret  ") && !rest.starts_with("Ret  PE DLL") &&
               !rest.starts_with("Ret  TLS")) {
      const std::string_view function = rest.substr(5, rest.find('(') - 5);
      const std::size_t at = rest.find("retval=");
      if (at == std::string_view::npos) continue;
      // When no space follows the value, the count is larger than what is left and substr stops at
      // the line's end.
      const std::string_view value = rest.substr(at + 7, rest.find(' ', at) - at - 7);
      // Goes backwards to the latest call still without a result, so that with nested calls of one
      // function the inner return goes to the inner call. A call that never returns keeps an empty
      // result.
      for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->thread == thread && call->function == function && !call->result) {
          call->result = std::string(value);
          break;
        }
      }
    }
  }
  return calls;
}

std::vector<RelayCall> RequestCalls(std::string_view trace) {
  std::vector<RelayCall> calls = WithoutEventLogCalls(ParseRelayTrace(trace));
  // Only these three registry functions are removed; any other advapi32 registry call stays in the
  // list.
  std::erase_if(calls, [](const RelayCall& call) {
    return (!call.function.starts_with("advapi32.") && !call.function.starts_with("user32.")) ||
           call.function == "advapi32.RegOpenKeyExW" ||
           call.function == "advapi32.RegQueryInfoKeyW" ||
           call.function == "advapi32.RegQueryValueExW";
  });
  return calls;
}

std::vector<ReportedEvent> ParseReportedEvents(std::string_view trace) {
  std::vector<ReportedEvent> events;
  std::istringstream lines{std::string(trace)};
  std::string line;
  // "trace:" for an information event, "warn:" for a warning, "err:" for an error event.
  constexpr std::string_view stringLine = "eventlog:ReportEventW L\"";
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string_view rest = std::string_view(line).substr(colon + 1);
    if (rest.starts_with("Call advapi32.ReportEventW(")) {
      const std::size_t open = rest.find('(');
      // Type, id and SID pointer are arguments 1, 3 and 4. A type printed as ffff0004 is masked to
      // 4.
      const std::vector<std::string> arguments =
          SplitArguments(rest.substr(open + 1, rest.rfind(") ret=") - open - 1));
      // Whole registers: a WORD or DWORD argument is the low bits.
      events.push_back(
          {.type = static_cast<unsigned>(std::stoul(arguments.at(1), nullptr, 16) & 0xFFFFU),
           .id = std::stoul(arguments.at(3), nullptr, 16) & 0xFFFFFFFFUL,
           .userSid = std::stoull(arguments.at(4), nullptr, 16) != 0,
           .strings = {}});
    } else if (const std::string_view printed = rest.substr(rest.find(':') + 1);
               (rest.starts_with("trace:") || rest.starts_with("warn:") ||
                rest.starts_with("err:")) &&
               printed.starts_with(stringLine) && !events.empty()) {
      // The prefix ends with the opening quote and rfind finds the closing one, so quotes within
      // the string survive.
      events.back().strings.push_back(FromWinePrinted(
          printed.substr(stringLine.size(), printed.rfind('"') - stringLine.size())));
    }
  }
  return events;
}

}  // namespace EndToEnd
