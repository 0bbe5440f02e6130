#include "app/RunOptions.h"

#include <string_view>

#include "platform/Utf8.h"

#ifdef _WIN32
#include <windows.h>

// The values of the system's own headers, wherever a build sees them.
static_assert(Marrowdene::ReasonFlagPlanned == SHTDN_REASON_FLAG_PLANNED);
static_assert(Marrowdene::ReasonFlagUserDefined == SHTDN_REASON_FLAG_USER_DEFINED);
// The major reason lies in bits 16 to 23 and the minor below it: "P:4:1" is "Application:
// Maintenance (Planned)".
static_assert(SHTDN_REASON_MAJOR_APPLICATION == 4UL << 16 && SHTDN_REASON_MINOR_MAINTENANCE == 1);
#endif

namespace Marrowdene {
namespace {

using Quennick::TParamList;
using Quennick::TSessionEnd;

struct TFoundEntry {
  std::size_t Index;
  std::string_view Entry;
  std::string_view Value;  // the text after the key
};

// The first entry that begins with key, ignoring case, as GetParamValue finds it; unlike the value
// alone, it tells "Delay=" with nothing after it from no Delay= entry at all.
std::optional<TFoundEntry> FindKey(const TParamList& list, std::string_view key) {
  const std::string upperKey = Quennick::UpperCaseAscii(key);
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    const std::string_view entry = list.Entry(index);
    if (entry.size() >= key.size() &&
        Quennick::UpperCaseAscii(entry.substr(0, key.size())) == upperKey) {
      return TFoundEntry{index, entry, entry.substr(key.size())};
    }
  }
  return std::nullopt;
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
  if (Quennick::EqualIgnoringCase(text, "Disconnected")) return TSessionsToLogOff::Disconnected;
  if (Quennick::EqualIgnoringCase(text, "All")) return TSessionsToLogOff::All;
  return std::nullopt;
}

TInvalidEntry Invalid(const TFoundEntry& found, std::string why) {
  return TInvalidEntry{found.Index, std::string(found.Entry), std::move(why)};
}

// The values, checked in a fixed order; the first wrong one is reported.
std::optional<TInvalidEntry> ReadValues(const TParamList& list, TSessionEnd action,
                                        TRunOptions& options) {
  const bool logoff = action == TSessionEnd::LogOff;
  if (const std::optional<TFoundEntry> delay = FindKey(list, DelayKey)) {
    const std::optional<unsigned long> seconds = ParseDelay(delay->Value);
    if (!seconds) {
      return Invalid(*delay,
                     "the delay must be whole seconds from 0 to 315360000, in decimal digits only");
    }
    if (logoff) return Invalid(*delay, "Windows counts no delay down for a logoff");
    options.Delay = *seconds;
  }
  if (const std::optional<TFoundEntry> message = FindKey(list, MessageKey)) {
    // The key is ASCII, and ASCII is spelt alike in the list and as written.
    const std::string_view text =
        list.AsWritten(message->Index).substr(message->Entry.size() - message->Value.size());
    if (Frame::Utf16Length(text) > MaxMessageUnits) {
      return Invalid(*message, "the message is longer than 512 characters");
    }
    if (logoff) return Invalid(*message, "Windows shows no message for a logoff");
    options.Message = text;
  }
  if (const std::optional<TFoundEntry> reason = FindKey(list, ReasonKey)) {
    const std::optional<unsigned long> number = ParseReason(reason->Value);
    if (!number) {
      return Invalid(*reason,
                     "the reason must be [P:|U:]major:minor, major from 0 to 255 and minor from 0 "
                     "to 65535, in decimal digits");
    }
    options.Reason = *number;
  }
  if (const std::optional<TFoundEntry> ifSignedIn = FindKey(list, IfSignedInKey)) {
    if (!Quennick::EqualIgnoringCase(ifSignedIn->Value, "Skip")) {
      return Invalid(*ifSignedIn, "the only value is Skip");
    }
    if (logoff) {
      return Invalid(*ifSignedIn,
                     "a logoff spares no one whose session it ends: Sessions=Disconnected "
                     "leaves the people at their screens alone");
    }
    options.SkipIfSignedIn = true;
  }
  if (const std::optional<TFoundEntry> sessions = FindKey(list, SessionsKey)) {
    const std::optional<TSessionsToLogOff> which = ParseSessions(sessions->Value);
    if (!which) return Invalid(*sessions, "the values are Disconnected and All");
    if (!logoff) {
      return Invalid(*sessions,
                     "only a logoff chooses sessions: a shutdown or restart ends every session");
    }
    options.Sessions = *which;
  }
  if (const std::optional<TFoundEntry> ifNotPending = FindKey(list, IfNotPendingKey)) {
    if (!Quennick::EqualIgnoringCase(ifNotPending->Value, "Skip")) {
      return Invalid(*ifNotPending, "the only value is Skip");
    }
    if (logoff)
      return Invalid(*ifNotPending, "a logoff finishes no work that Windows left pending");
    options.SkipIfNotPending = true;
  }
  if (const std::optional<TFoundEntry> minUptime = FindKey(list, MinUptimeKey)) {
    const std::optional<unsigned long> seconds = DecimalUpTo(minUptime->Value, MaxMinUptimeSeconds);
    if (!seconds) {
      return Invalid(*minUptime,
                     "the minimum uptime must be whole seconds from 0 to 315360000, in decimal "
                     "digits only");
    }
    if (logoff) return Invalid(*minUptime, "a logoff does not start the machine anew");
    options.MinUptime = seconds;
  }
  return std::nullopt;
}

}  // namespace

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
    if (prefix == 'P') flags = ReasonFlagPlanned;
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
