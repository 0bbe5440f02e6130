#pragma once

// The one event a run writes to the Application log: which event it is and the insertion strings
// that tell an admin what happened without any other tool. Made from the run's outcome and the
// parameter store's record without touching the system; writing it goes through TEventWriter.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActionWords.h"
#include "app/RunOptions.h"
#include "app/SkipRule.h"
#include "platform/MessageBoxRule.h"
#include "shared/AnsiText.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"
#include "shared/ShutdownRule.h"

namespace Marrowdene {

inline constexpr std::string_view EventSourceName = "Marrowdene";

// One ID per outcome; app/MarrowdeneEvents.mc holds the message of each.
inline constexpr unsigned long RequestAcceptedEvent = 1000;
inline constexpr unsigned long RequestRefusedEvent = 1001;
inline constexpr unsigned long LogoffRefusedEvent = 1002;
inline constexpr unsigned long NoWordEvent = 1003;
inline constexpr unsigned long BoxNotShownEvent = 1004;
inline constexpr unsigned long CountdownStartedEvent = 1007;
inline constexpr unsigned long ShutdownAbortedEvent = 1008;
inline constexpr unsigned long SkippedEvent = 1009;
inline constexpr unsigned long DryRunEvent = 1010;
inline constexpr unsigned long InvalidValueEvent = 1011;
inline constexpr std::array<unsigned long, 10> RunEventIds = {
    RequestAcceptedEvent, RequestRefusedEvent,   LogoffRefusedEvent,   NoWordEvent,
    BoxNotShownEvent,     CountdownStartedEvent, ShutdownAbortedEvent, SkippedEvent,
    DryRunEvent,          InvalidValueEvent};

enum class TEventLevel { Information, Error };

struct TRunEvent {
  TEventLevel Level = TEventLevel::Information;
  unsigned long Id = 0;
  // %1 the action, %2 Force, %3 the call, %4 the setting, %5 where each word came from, %6 the
  // parameter files, %7 the exit code, %8 the system's text for it, %9 the entries read, %10 the
  // parameter error box, %11 the options in effect, %12 the sessions, %13 the invalid entry.
  std::vector<std::string> Strings;
};

// What the run did, gathered by the form from what each step returned.
struct TRunOutcome {
  TActionChoice Choice;
  Quennick::TRequest Request;                 // Call None: no request was made
  std::optional<Frame::TMessageBoxFate> Box;  // nullopt: an action word was found, no box
  unsigned long ExitCode = 0;
  std::string SystemText;  // the system's text for ExitCode, where it is the system's error
  std::string Setting;     // the setting the run went by and why, in words
  // The options beside the words. With DryRun, Request is what the run would have asked and
  // ExitCode what it would have returned.
  TRunOptions Options;
  bool DryRun = false;
  std::optional<TInvalidEntry> Invalid;   // the entry whose value stopped the run
  std::optional<TSkipDecision> Sessions;  // IfSignedIn=Skip: what the session list showed
};

// Whether the run called (or, in a dry run, would call) a pending countdown off.
inline bool AbortsShutdown(const TRunOutcome& outcome) {
  return outcome.Choice.Action == nullptr && outcome.Options.Abort;
}

TRunEvent ComposeRunEvent(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                          const TRunOutcome& outcome, Quennick::LeadByteTest isLeadByte);

// What a dry run prints to the console it was started from: the event's gist in a few lines.
std::vector<std::string> DryRunLines(const TRunEvent& event);

// A kept entry as the event shows it: in double quotes, control characters and trailing blanks
// spelled out ("Restart<blank>", "a<tab>b", "<0x01>"), cut after HeadBytes bytes (never inside a
// two-byte character) with the number of bytes left out.
std::string VisibleEntry(const Quennick::TEntryHead& entry, Quennick::LeadByteTest isLeadByte);

class TEventWriter {
 public:
  virtual ~TEventWriter() = default;
  // Writes the event under EventSourceName; false if the system would not take it.
  virtual bool Write(const TRunEvent& event) = 0;
};

// Writes the event once. A failure is not retried and not reported: the event only tells of the
// run, it never changes its exit code or holds it up.
void WriteRunEvent(TEventWriter& writer, const TRunEvent& event);

}  // namespace Marrowdene
