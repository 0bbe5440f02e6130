#pragma once

// Marrowdene's own options beside its words: a countdown that Windows holds, the text it shows
// with it, the reason on record, a session check, the sessions a logoff ends, calling a countdown
// off, and a dry run. They are
// read from the parameter list like any entry (the key in any case, the first entry found wins)
// and checked against the action word found, before anything is asked of the system.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shared/ParamFiles.h"
#include "shared/ParamList.h"
#include "shared/Shutdown.h"

namespace Marrowdene {

inline constexpr const char* DelayKey = "Delay=";
inline constexpr const char* MessageKey = "Message=";
inline constexpr const char* ReasonKey = "Reason=";
inline constexpr const char* IfSignedInKey = "IfSignedIn=";
inline constexpr const char* SessionsKey = "Sessions=";
inline constexpr const char* IfNotPendingKey = "IfNotPending=";
inline constexpr const char* MinUptimeKey = "MinUptime=";
inline constexpr const char* DisconnectedForKey = "DisconnectedFor=";
// Every key the program reads: the options' keys in the order they are checked (the table in
// app/RunOptions.cpp must match them, or the build fails), then the store's own Path=. An entry
// that means one of them but is not written as the key and "=" at once is refused, and an entry
// with any other key is named as unread, or refused where it is a near miss of one of them
// (app/EntryFindings.h): a key added here joins every rule, and the README lists it (a test holds
// the two equal).
inline constexpr std::array<std::string_view, 9> OwnKeys = {
    DelayKey,        MessageKey,   ReasonKey,          IfSignedInKey,    SessionsKey,
    IfNotPendingKey, MinUptimeKey, DisconnectedForKey, Quennick::PathKey};

// A key's name, without its "=": "Delay" for "Delay=".
constexpr std::string_view KeyName(std::string_view key) { return key.substr(0, key.size() - 1); }

// The words an option takes as its value, each in any case.
inline constexpr std::string_view SkipWord = "Skip";                  // IfSignedIn=, IfNotPending=
inline constexpr std::string_view DisconnectedWord = "Disconnected";  // Sessions=
inline constexpr std::string_view AllWord = "All";                    // Sessions=

inline constexpr const char* AbortWord = "Abort";
inline constexpr const char* WhatIfWord = "WhatIf";

// The longest countdown Windows takes: ten years, in seconds. MinUptime= and DisconnectedFor= take
// whole seconds up to the same limit.
inline constexpr unsigned long MaxDelaySeconds = 315360000UL;
// The longest wait between the warning to the sessions of Logout Sessions=All and their logoff: an
// hour, which a task's time limit can allow for.
inline constexpr unsigned long MaxLogoffWarningSeconds = 3600;
// The minimum uptime with IfNotPending=Skip and no MinUptime=: a sign that never clears restarts a
// machine at most once an hour.
inline constexpr unsigned long DefaultMinUptimeSeconds = 3600;
// The longest message Windows shows with a countdown, in UTF-16 units, as the wide call counts it:
// the same on every code page.
inline constexpr std::size_t MaxMessageUnits = 512;

// The flags and fields of a shutdown reason (SHTDN_REASON_*), beside Quennick::ReasonFlagPlanned.
inline constexpr unsigned long ReasonFlagUserDefined = 0x40000000UL;
inline constexpr unsigned long MaxReasonMajor = 0xFF;
inline constexpr unsigned long MaxReasonMinor = 0xFFFF;

// Sessions=: which signed-in users' sessions a logoff ends, in place of the caller's own.
enum class TSessionsToLogOff {
  None,          // no Sessions= entry: the caller's own session, as ever
  Disconnected,  // the disconnected sessions that name a user
  All,           // the active and the disconnected sessions that name a user
};

struct TRunOptions {
  unsigned long Delay = 0;  // seconds that Windows counts down before it acts, or with Logout
                            // Sessions=All that the run waits after its warning; 0: none
  std::string Message;      // the text shown with the countdown or the warning and recorded, as
                            // written, in UTF-8; empty: none
  unsigned long Reason = Quennick::PlannedOtherReason;
  bool SkipIfSignedIn = false;  // IfSignedIn=Skip
  TSessionsToLogOff Sessions = TSessionsToLogOff::None;
  bool SkipIfNotPending = false;           // IfNotPending=Skip
  std::optional<unsigned long> MinUptime;  // MinUptime=, in seconds; nullopt: not given
  // DisconnectedFor=, in seconds: a disconnected session is logged off only after this long;
  // nullopt: not given, whenever it was disconnected.
  std::optional<unsigned long> DisconnectedFor;
  bool Abort = false;   // call a pending countdown off; only where no action word is
  bool WhatIf = false;  // decide everything, change and ask nothing
};

// An entry whose value cannot be used: the run changes and asks nothing, and ends with
// ERROR_INVALID_PARAMETER.
struct TInvalidEntry {
  std::size_t Index = 0;  // its place in the list, from which the caller knows where it came from
  std::string Entry;      // the whole entry, as written
  std::string Why;        // in words, for the box and the record
  // Where Why quotes an entry: the same, with the entry as written, in UTF-8, for the record.
  std::optional<std::string> WhyAsWritten;
  // The entries it spans from Index: more than one where " # " inside an argument or a line cut
  // it, and Entry is then all of them.
  std::size_t Count = 1;
};

struct TRunOptionsRead {
  // With Invalid set, only Abort and WhatIf are read; the values keep their defaults.
  TRunOptions Options;
  std::optional<TInvalidEntry> Invalid;  // the first entry found wrong
};

// Reads the options for the action word the run found (nullopt: none). Without an action word the
// values are neither read nor checked: the run either calls a countdown off (Abort) or reports the
// missing word, and the values matter to neither. IfSignedIn=, IfNotPending= and MinUptime= are
// invalid with Logout, whatever their value: each shapes only a shutdown or restart. With Logout,
// Delay= (1 to MaxLogoffWarningSeconds) and Message= (only beside a Delay=) warn the sessions of
// Sessions=All, and are invalid otherwise. Sessions= is invalid with ShutDown and Restart, which
// end every session anyway, and DisconnectedFor= is invalid without Logout and Sessions=. The
// message is
// taken as its source wrote it (TParamList::AsWritten), so that no code page garbles it.
TRunOptionsRead ReadRunOptions(const Quennick::TParamList& list,
                               std::optional<Quennick::TSessionEnd> action);

// An option whose value is one of its words, as the run's event and the dry run name it
// ("IfSignedIn=Skip", "Sessions=All"): its key and the word the options hold; nullopt where they
// hold none, or the key's value is no word.
std::optional<std::string> WordOptionShown(const TRunOptions& options, std::string_view key);

// The uptime, in seconds, below which nothing is asked: MinUptime= where given, the default hour
// with IfNotPending=Skip; nullopt where there is no minimum, and the uptime is not read at all.
std::optional<unsigned long> MinimumUptime(const TRunOptions& options);

// The reason's number from "[P:|U:]major:minor" (the prefix in any case, the numbers in decimal
// digits only); nullopt if the text is not of that form or a number is out of range.
std::optional<unsigned long> ParseReason(std::string_view text);

// Whole seconds in decimal digits only, 0 to MaxDelaySeconds; nullopt otherwise.
std::optional<unsigned long> ParseDelay(std::string_view text);

}  // namespace Marrowdene
