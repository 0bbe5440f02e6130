#pragma once

// The event a run writes to the Application log: which event it is, its level and the insertion
// strings that tell an admin what happened without any other tool. Made from the run's outcome
// and the parameter store's record without touching the system (what it needs of the system's
// texts comes in through TEventSpelling); writing it goes through TEventLogSystem. Its strings are
// UTF-8, made from the texts as written (the message, the entries, names and paths), so that the
// record holds what no ANSI code page may spell; the writer hands them to the system as UTF-16.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActionWords.h"
#include "app/EntryFindings.h"
#include "app/EscapedText.h"
#include "app/EventInsertion.h"
#include "app/PendingRule.h"
#include "app/RunEventId.h"
#include "app/RunOptions.h"
#include "app/SessionLogoffs.h"
#include "app/SkipRule.h"
#include "app/UptimeRule.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"
#include "shared/ShutdownRule.h"

namespace Marrowdene {

inline constexpr std::string_view EventSourceName = "Marrowdene";

// The whole event stays below what Windows takes: each string is capped (EscapedText.h).
inline constexpr std::size_t EventCap = EventStringCap * EventStringCount;

struct TRunEvent {
  TEventLevel Level = TEventLevel::Information;
  unsigned long Id = 0;
  std::vector<std::string> Strings;  // by Insertion::TInsertion (EventInsertion.h)
};

// The parameter error box, as far as the run knows when it writes its event.
enum class TBoxStep {
  NotNeeded,      // an action word was found
  ShownAndWaits,  // about to be shown: the event comes first, as the box may wait for ever
  NoOneToSee,     // not shown, as no one could see it
  NotShown,       // the system failed to show it
};

// What the run did, gathered by the form from what each step returned.
struct TRunOutcome {
  TActionChoice Choice;
  Quennick::TRequest Request;  // Call None: no request was made
  TBoxStep Box = TBoxStep::NotNeeded;
  unsigned long ExitCode = 0;
  std::string SystemText;   // the system's text for ExitCode, where it is the system's error, UTF-8
  std::string Setting;      // the setting the run went by and why, in words
  std::string Version;      // the program's version
  std::string ProgramPath;  // the program file's full path, in UTF-8
  // The options beside the words. With DryRun, Request is what the run would have asked and
  // ExitCode what it would have returned.
  TRunOptions Options;
  bool DryRun = false;
  std::optional<TInvalidEntry> Invalid;   // the entry whose value stopped the run
  std::optional<TUptimeDecision> Uptime;  // where there is a minimum: the uptime read
  std::optional<TPendingDecision> Signs;  // IfNotPending=Skip: each sign read
  std::optional<TSkipDecision> Sessions;  // IfSignedIn=Skip: what the session list showed
  // Sessions=: the sessions chosen and what became of each logoff (not asked in a dry run).
  std::optional<TSessionLogoffs> Logoffs;
  TEntryFindings Findings;  // what the entries show beyond the options' values
};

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

class TEventLogSystem {
 public:
  virtual ~TEventLogSystem() = default;
  // Writes the event under EventSourceName; false if the system would not take it.
  virtual bool Write(const TRunEvent& event) = 0;
};

}  // namespace Marrowdene
