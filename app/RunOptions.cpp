#include "app/RunOptions.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/Utf8.h"

#ifdef _WIN32
#include <windows.h>

// The values of the system's own headers, wherever a build sees them.
static_assert(Marrowdene::ReasonFlagUserDefined == SHTDN_REASON_FLAG_USER_DEFINED);
// The major reason lies in bits 16 to 23 and the minor below it: "P:4:1" is "Application:
// Maintenance (Planned)".
static_assert(SHTDN_REASON_MAJOR_APPLICATION == 4UL << 16 && SHTDN_REASON_MINOR_MAINTENANCE == 1);
#endif

namespace Marrowdene {
namespace {

using Quennick::TKeyedEntry;
using Quennick::TParamList;
using Quennick::TSessionEnd;

// A UTF-16 unit as the Unicode charts name it: "U+202E".
std::string UnitName(char16_t unit) {
  const unsigned value = unit;
  std::string name = "U+";
  for (const unsigned shift : {12U, 8U, 4U, 0U})
    name += "0123456789ABCDEF"[(value >> shift) & 0xFU];
  return name;
}

// Decimal digits only, 0 to max: no sign, no blank, no other base; never cut or rounded.
std::optional<unsigned long> DecimalUpTo(std::string_view text, unsigned long max) {
  if (text.empty()) return std::nullopt;
  unsigned long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<unsigned long>(c - '0');
    // Stops before value * 10 + digit could pass max, so nothing overflows.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<TSessionsToLogOff> ParseSessions(std::string_view text) {
  if (Quennick::EqualIgnoringCase(text, DisconnectedWord)) return TSessionsToLogOff::Disconnected;
  if (Quennick::EqualIgnoringCase(text, AllWord)) return TSessionsToLogOff::All;
  return std::nullopt;
}

// Why a value that is none of the option's words cannot be used, naming them.
std::string WordsWhy(std::string_view word) {
  std::string why = "the only value is ";
  return why.append(word);
}
std::string WordsWhy(std::string_view first, std::string_view second) {
  std::string why = "the values are ";
  return why.append(first).append(" and ").append(second);
}

// Why a number of seconds cannot be used, naming the limit its parser checks.
std::string WholeSecondsWhy(std::string_view what, unsigned long max) {
  std::string why = "the ";
  return why.append(what)
      .append(" must be whole seconds from 0 to ")
      .append(std::to_string(max))
      .append(", in decimal digits only");
}

// What an option's reader gives: nothing where the value is taken, else why it cannot be used.
using TWhyNot = std::optional<std::string>;

TWhyNot ReadDelay(const TParamList& /*list*/, const TKeyedEntry& found, TRunOptions& options) {
  const std::optional<unsigned long> seconds = ParseDelay(found.Value);
  if (!seconds) return WholeSecondsWhy("delay", MaxDelaySeconds);
  options.Delay = *seconds;
  return std::nullopt;
}

// A character that would change how the countdown's dialog or the record shows the text rather
// than stand in it: a control character (a NUL cuts what Windows shows, a line feed starts a line
// of its own), a line or paragraph separator, or a bidirectional embedding or override, which can
// show a text in another order than it was written. The joiners (U+200C, U+200D), the marks
// (U+200E, U+200F) and the isolates (U+2066 to U+2069) stay: real text needs them, and an isolate
// reaches no further than its own text.
bool IsHiddenControl(char16_t unit) {
  return unit <= 0x1F || (unit >= 0x7F && unit <= 0x9F) || (unit >= 0x2028 && unit <= 0x202E);
}

TWhyNot ReadMessage(const TParamList& list, const TKeyedEntry& found, TRunOptions& options) {
  // The key is ASCII, and ASCII is spelt alike in the list and as written.
  const std::string_view text =
      list.AsWritten(found.Index).substr(found.Entry.size() - found.Value.size());
  if (Platform::Utf16Length(text) > MaxMessageUnits) {
    return "the message is longer than " + std::to_string(MaxMessageUnits) + " characters";
  }
  // Each character refused lies below U+D800, so it is one UTF-16 unit.
  for (const char16_t unit : Platform::Utf16Of(text)) {
    if (IsHiddenControl(unit)) {
      return "the message holds " + UnitName(unit) +
             ", a control character, line break or direction override that would change how "
             "Windows shows the text";
    }
  }
  options.Message = text;
  return std::nullopt;
}

TWhyNot ReadReason(const TParamList& /*list*/, const TKeyedEntry& found, TRunOptions& options) {
  const std::optional<unsigned long> number = ParseReason(found.Value);
  if (!number) {
    return "the reason must be [P:|U:]major:minor, major from 0 to " +
           std::to_string(MaxReasonMajor) + " and minor from 0 to " +
           std::to_string(MaxReasonMinor) + ", in decimal digits";
  }
  options.Reason = *number;
  return std::nullopt;
}

TWhyNot ReadIfSignedIn(const TParamList& /*list*/, const TKeyedEntry& found, TRunOptions& options) {
  if (!Quennick::EqualIgnoringCase(found.Value, SkipWord)) return WordsWhy(SkipWord);
  options.SkipIfSignedIn = true;
  return std::nullopt;
}

TWhyNot ReadSessions(const TParamList& /*list*/, const TKeyedEntry& found, TRunOptions& options) {
  const std::optional<TSessionsToLogOff> which = ParseSessions(found.Value);
  if (!which) return WordsWhy(DisconnectedWord, AllWord);
  options.Sessions = *which;
  return std::nullopt;
}

TWhyNot ReadIfNotPending(const TParamList& /*list*/, const TKeyedEntry& found,
                         TRunOptions& options) {
  if (!Quennick::EqualIgnoringCase(found.Value, SkipWord)) return WordsWhy(SkipWord);
  options.SkipIfNotPending = true;
  return std::nullopt;
}

TWhyNot ReadMinUptime(const TParamList& /*list*/, const TKeyedEntry& found, TRunOptions& options) {
  const std::optional<unsigned long> seconds = DecimalUpTo(found.Value, MaxDelaySeconds);
  if (!seconds) return WholeSecondsWhy("minimum uptime", MaxDelaySeconds);
  options.MinUptime = seconds;
  return std::nullopt;
}

TWhyNot ReadDisconnectedFor(const TParamList& /*list*/, const TKeyedEntry& found,
                            TRunOptions& options) {
  const std::optional<unsigned long> seconds = DecimalUpTo(found.Value, MaxDelaySeconds);
  if (!seconds) return WholeSecondsWhy("time disconnected", MaxDelaySeconds);
  options.DisconnectedFor = seconds;
  return std::nullopt;
}

// The actions an option may stand with.
enum class TWith {
  AnyAction,
  ShutDownOrRestart,
  LogoffOnly,
  LogoffWithSessions,      // Logout with a Sessions= entry
  ShutDownRestartOrWarned  // ShutDown or Restart, or Logout that warns the sessions of Sessions=All
};

struct TOption {
  std::string_view Key;
  // Takes the value into the options, or says why it cannot be used.
  TWhyNot (*Read)(const TParamList& list, const TKeyedEntry& found, TRunOptions& options);
  TWith With;
  std::string_view WrongAction;  // why the entry cannot stand with the other actions
  // For an option whose value is a word: the word the options hold, empty for none.
  std::string_view (*HeldWord)(const TRunOptions& options) = nullptr;
};

std::string_view IfSignedInWord(const TRunOptions& options) {
  return options.SkipIfSignedIn ? SkipWord : "";
}

std::string_view SessionsWord(const TRunOptions& options) {
  switch (options.Sessions) {
    case TSessionsToLogOff::Disconnected:
      return DisconnectedWord;
    case TSessionsToLogOff::All:
      return AllWord;
    case TSessionsToLogOff::None:
      break;
  }
  return "";
}

std::string_view IfNotPendingWord(const TRunOptions& options) {
  return options.SkipIfNotPending ? SkipWord : "";
}

// The options, in the order they are checked: the value first, then the action; the first entry
// found wrong is reported.
constexpr std::array<TOption, 8> Options = {{
    {DelayKey, ReadDelay, TWith::ShutDownRestartOrWarned,
     "Windows counts no delay down for a logoff: only Sessions=All waits, after its warning"},
    {MessageKey, ReadMessage, TWith::ShutDownRestartOrWarned,
     "Windows shows no message for a logoff: only Sessions=All with a Delay= warns its sessions"},
    {ReasonKey, ReadReason, TWith::AnyAction, ""},
    {IfSignedInKey, ReadIfSignedIn, TWith::ShutDownOrRestart,
     "a logoff spares no one whose session it ends: Sessions=Disconnected leaves the people at "
     "their screens alone",
     IfSignedInWord},
    {SessionsKey, ReadSessions, TWith::LogoffOnly,
     "only a logoff chooses sessions: a shutdown or restart ends every session", SessionsWord},
    {IfNotPendingKey, ReadIfNotPending, TWith::ShutDownOrRestart,
     "a logoff finishes no work that Windows left pending", IfNotPendingWord},
    {MinUptimeKey, ReadMinUptime, TWith::ShutDownOrRestart,
     "a logoff does not start the machine anew"},
    {DisconnectedForKey, ReadDisconnectedFor, TWith::LogoffWithSessions,
     "only a logoff with Sessions= chooses sessions by how long they have been disconnected"},
}};

// Every key the program reads is an option's or the store's own Path=, in the same order.
constexpr bool OwnKeysAreTheOptionsAndPath() {
  if (OwnKeys.size() != Options.size() + 1) return false;
  for (std::size_t i = 0; i < Options.size(); ++i) {
    if (OwnKeys[i] != Options[i].Key) return false;
  }
  return OwnKeys.back() == Quennick::PathKey;
}
static_assert(OwnKeysAreTheOptionsAndPath());

// What the other entries say that decides where an option may stand.
struct TActionContext {
  TSessionEnd Action = TSessionEnd::LogOff;
  std::optional<TSessionsToLogOff> Sessions;  // a Sessions= entry's value, where it has one
  bool HasDelay = false;                      // a Delay= entry is there
};

TActionContext ContextOf(const TParamList& list, TSessionEnd action) {
  TActionContext context{.Action = action};
  if (const std::optional<TKeyedEntry> sessions = Quennick::FindEntry(list, SessionsKey)) {
    context.Sessions = ParseSessions(sessions->Value);
  }
  context.HasDelay = Quennick::FindEntry(list, DelayKey).has_value();
  return context;
}

bool Allowed(TWith with, const TActionContext& context) {
  const bool logoff = context.Action == TSessionEnd::LogOff;
  switch (with) {
    case TWith::AnyAction:
      return true;
    case TWith::ShutDownOrRestart:
      return !logoff;
    case TWith::LogoffOnly:
      return logoff;
    case TWith::LogoffWithSessions:
      return logoff && context.Sessions.has_value();
    case TWith::ShutDownRestartOrWarned:
      // Message= warns only beside a Delay=, which the default text needs as well.
      return !logoff || (context.Sessions == TSessionsToLogOff::All && context.HasDelay);
  }
  return false;
}

// With Logout the delay is the wait after the warning, which a task must sit out: shorter than a
// countdown Windows holds, and never 0, which would warn and log off in the same moment.
TWhyNot LogoffDelayWhyNot(const TRunOptions& options, TSessionEnd action) {
  if (action != TSessionEnd::LogOff) return std::nullopt;
  if (options.Delay >= 1 && options.Delay <= MaxLogoffWarningSeconds) return std::nullopt;
  return "the wait after the warning before a logoff must be whole seconds from 1 to " +
         std::to_string(MaxLogoffWarningSeconds) + ", in decimal digits only";
}

TInvalidEntry Invalid(const TKeyedEntry& found, std::string why) {
  return TInvalidEntry{found.Index, std::string(found.Entry), std::move(why)};
}

// The values, checked in the table's order; the first wrong one is reported.
std::optional<TInvalidEntry> ReadValues(const TParamList& list, TSessionEnd action,
                                        TRunOptions& options) {
  const TActionContext context = ContextOf(list, action);
  for (const TOption& option : Options) {
    const std::optional<TKeyedEntry> found = Quennick::FindEntry(list, option.Key);
    if (!found) continue;
    if (TWhyNot why = option.Read(list, *found, options)) return Invalid(*found, std::move(*why));
    if (!Allowed(option.With, context)) return Invalid(*found, std::string(option.WrongAction));
    if (option.Key == DelayKey) {
      if (TWhyNot why = LogoffDelayWhyNot(options, action)) return Invalid(*found, std::move(*why));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WordOptionShown(const TRunOptions& options, std::string_view key) {
  for (const TOption& option : Options) {
    if (option.Key != key || option.HeldWord == nullptr) continue;
    const std::string_view word = option.HeldWord(options);
    if (word.empty()) return std::nullopt;
    return std::string(key).append(word);
  }
  return std::nullopt;
}

std::optional<unsigned long> ParseDelay(std::string_view text) {
  return DecimalUpTo(text, MaxDelaySeconds);
}

std::optional<unsigned long> MinimumUptime(const TRunOptions& options) {
  if (options.MinUptime) return options.MinUptime;
  if (options.SkipIfNotPending) return DefaultMinUptimeSeconds;
  return std::nullopt;
}

std::optional<unsigned long> ParseReason(std::string_view text) {
  unsigned long flags = 0;  // neither prefix: unplanned
  if (text.size() >= 2 && text[1] == ':') {
    const char prefix = Quennick::UpperCaseAscii(text[0]);
    if (prefix == 'P') flags = Quennick::ReasonFlagPlanned;
    if (prefix == 'U') flags = ReasonFlagUserDefined;
    if (flags != 0) text.remove_prefix(2);
  }
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // A second ":" in the minor is no digit, so it fails there.
  const std::optional<unsigned long> major = DecimalUpTo(text.substr(0, colon), MaxReasonMajor);
  const std::optional<unsigned long> minor = DecimalUpTo(text.substr(colon + 1), MaxReasonMinor);
  if (!major || !minor) return std::nullopt;
  return flags | *major << 16 | *minor;
}

TRunOptionsRead ReadRunOptions(const TParamList& list, std::optional<TSessionEnd> action) {
  TRunOptionsRead read;
  read.Options.WhatIf = Quennick::HasSwitch(list, WhatIfWord);
  if (!action) {
    read.Options.Abort = Quennick::HasSwitch(list, AbortWord);
    return read;
  }
  TRunOptions values = read.Options;
  read.Invalid = ReadValues(list, *action, values);
  if (!read.Invalid) read.Options = values;
  return read;
}

}  // namespace Marrowdene
