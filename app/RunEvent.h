#pragma once

// The event a run writes to the Application log: which event it is, its level and the insertion
// strings that tell an admin what happened without any other tool. Made from the run's outcome
// and the parameter store's record without touching the system (what it needs of the system's
// texts comes in through TEventSpelling); writing it goes through TEventLogSystem. Its strings are
// UTF-8, made from the texts as written (the message, the entries, names and paths), so that the
// record holds what no ANSI code page may spell; the writer hands them to the system as UTF-16.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActionWords.h"
#include "app/EntryFindings.h"
#include "app/RunDecision.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"
#include "shared/Shutdown.h"

namespace Marrowdene {

inline constexpr std::string_view EventSourceName = "Marrowdene";

// One ID per action and outcome, so that a collector needs no string to tell them apart;
// app/MarrowdeneEvents.mc holds the message of each.
inline constexpr unsigned long LogoffAcceptedEvent = 1000;
inline constexpr unsigned long RequestRefusedEvent = 1001;
inline constexpr unsigned long LogoffRefusedEvent = 1002;
inline constexpr unsigned long NoWordEvent = 1003;
inline constexpr unsigned long BoxNotShownEvent = 1004;
inline constexpr unsigned long ShutdownAcceptedEvent = 1005;
inline constexpr unsigned long RestartAcceptedEvent = 1006;
inline constexpr unsigned long CountdownStartedEvent = 1007;
inline constexpr unsigned long ShutdownAbortedEvent = 1008;
inline constexpr unsigned long SkippedEvent = 1009;
inline constexpr unsigned long DryRunEvent = 1010;
inline constexpr unsigned long InvalidValueEvent = 1011;
inline constexpr unsigned long ParamFileMissedEvent = 1012;
inline constexpr unsigned long SessionsLoggedOffEvent = 1014;
inline constexpr unsigned long SessionLogoffFailedEvent = 1015;
inline constexpr unsigned long NotPendingEvent = 1016;
inline constexpr unsigned long UptimeTooShortEvent = 1017;
inline constexpr std::array<unsigned long, 17> RunEventIds = {LogoffAcceptedEvent,
                                                              RequestRefusedEvent,
                                                              LogoffRefusedEvent,
                                                              NoWordEvent,
                                                              BoxNotShownEvent,
                                                              ShutdownAcceptedEvent,
                                                              RestartAcceptedEvent,
                                                              CountdownStartedEvent,
                                                              ShutdownAbortedEvent,
                                                              SkippedEvent,
                                                              DryRunEvent,
                                                              InvalidValueEvent,
                                                              ParamFileMissedEvent,
                                                              SessionsLoggedOffEvent,
                                                              SessionLogoffFailedEvent,
                                                              NotPendingEvent,
                                                              UptimeTooShortEvent};

// Information: done as asked. Warning: done, but a parameter file that should have been read was
// not, or an entry that looks meant is read by nobody; for a dry run, also where the real run
// would refuse or fail, or where WhatIf came from a parameter file. Error: nothing was done.
enum class TEventLevel { Information, Warning, Error };

// Each insertion string, and so the whole event, stays far below what Windows takes (31,839
// characters a string): a longer one is cut, and says how many bytes it left out.
inline constexpr std::size_t EventStringCap = 1920;
inline constexpr std::size_t EventStringCount = 17;
inline constexpr std::size_t EventCap = EventStringCap * EventStringCount;

struct TRunEvent {
  TEventLevel Level = TEventLevel::Information;
  unsigned long Id = 0;
  // %1 the action, %2 Force, %3 the call, %4 the setting, %5 where each word came from, %6 the
  // parameter files, %7 the exit code, %8 the system's text for it, %9 the entries read, %10 the
  // parameter error box, %11 the program's version, %12 the program's full path, %13 the options
  // in effect, %14 the sessions (signed in, or logged off), %15 the invalid entry, %16 the warnings
  // (entries nobody reads, a dry run from a file, a parameter file missed), %17 the uptime and the
  // pending-restart signs.
  std::vector<std::string> Strings;
};

// The byte count of the character at the start of the text (see platform/CharWidth.h): the event's
// own strings are UTF-8, up to 4 bytes a character; 0 for no text.
using CharWidth = std::size_t (*)(std::string_view text);

// What the event needs of the system to be spelt: the width of its characters, and Windows' text
// for an error code.
struct TEventSpelling {
  CharWidth Width;
  std::string (*SystemText)(unsigned long code);
};

// Whether the run called (or, in a dry run, would call) a pending countdown off.
inline bool AbortsShutdown(const TRunOutcome& outcome) {
  return outcome.Choice.Action == nullptr && outcome.Options.Abort;
}

TRunEvent ComposeRunEvent(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                          const TRunOutcome& outcome, const TEventSpelling& spelling);

// Text from outside the program (a name, an entry, a message, the system's own words) as the event
// shows it: control characters (U+0080 to U+009F too), trailing blanks, "%" and '"' spelled out
// ("<0x0D>", "<0x85>", "<tab>", "<blank>", "<percent>", "<quote>"), so that nothing in it reads as
// a new line, an insertion or a quote of the event's.
std::string Escaped(std::string_view text, CharWidth width);

// A kept entry as the event shows it: escaped, in double quotes, cut after HeadBytes bytes (never
// inside a character) with the number of bytes left out.
std::string VisibleEntry(const Quennick::TEntryHead& entry, CharWidth width);

// The text cut to at most EventStringCap bytes, never inside a character or a spelled-out one,
// with the number of bytes left out.
std::string CappedEventString(std::string text, CharWidth width);

// What a dry run prints to the console it was started from: the event's gist in a few lines.
std::vector<std::string> DryRunLines(const TRunEvent& event);

class TEventLogSystem {
 public:
  virtual ~TEventLogSystem() = default;
  // Writes the event under EventSourceName; false if the system would not take it.
  virtual bool Write(const TRunEvent& event) = 0;
};

// Writes the event once. A failure is not retried and not reported: the event only tells of the
// run, it never changes its exit code or holds it up.
void WriteRunEvent(TEventLogSystem& writer, const TRunEvent& event);

}  // namespace Marrowdene
