#pragma once

// What a run does, decided before anything is changed or asked: from the action word found, the
// options read beside it, the setting and (for IfSignedIn=Skip and Sessions=) the machine's
// sessions. A dry run
// decides the same way; only the form then leaves the request, the abort or the box undone.

#include <optional>

#include "app/ActionWords.h"
#include "app/EntryFindings.h"
#include "app/RunOptions.h"
#include "app/SessionLogoffs.h"
#include "app/SkipRule.h"
#include "platform/SessionList.h"
#include "shared/ShutdownRule.h"

namespace Marrowdene {

// ERROR_INVALID_PARAMETER: no action word, or an option's value that cannot be used.
inline constexpr unsigned long InvalidParameter = 87;

enum class TRunKind {
  Request,         // ask for the planned request (or, Call None, refuse a logout without asking)
  Abort,           // call a pending countdown off
  NoWord,          // none of the words: the parameter error box
  InvalidValue,    // an option's value cannot be used: the box naming it
  Skip,            // IfSignedIn=Skip: someone is signed in, or the sessions could not be read
  LogOffSessions,  // Logout with Sessions=: log the sessions chosen off (none if unread)
  FileMissed,      // Strict: a parameter file that should have been read was not
};

struct TRunDecision {
  TRunKind Kind = TRunKind::NoWord;
  Quennick::TSessionEndResult Plan;  // Request: the request planned and, for a refusal, its code
  std::optional<TSkipDecision> Sessions;   // where the sessions were listed for IfSignedIn=Skip
  std::optional<TSessionLogoffs> Logoffs;  // LogOffSessions: the sessions to log off, in order
  // What the run ends with where that is known without asking Windows: 0 for a request, an abort or
  // logoffs to be made, ERROR_NOT_SUPPORTED for a refused logout, 87, the skip's code, the code of
  // sessions that could not be read, or the missed file's.
  unsigned long ExitCode = InvalidParameter;
};

// Where a person sees the screen and who the caller is, as the run's setting says.
struct TSettingFacts {
  std::optional<bool> SomeoneCanSee;
  std::optional<bool> InteractiveUser;
  std::optional<unsigned long> Session;  // the caller's own
};

// The sessions are listed only for a shutdown or restart with IfSignedIn=Skip, or a logout with
// Sessions=, and valid values, before any request; with Strict a missed parameter file, then an
// invalid value or a missing word decides the run before any listing. A logout with Sessions= logs
// the sessions chosen off, whoever the caller is, and never asks for the caller's own logoff in its
// place. read holds the findings already (WithFindings).
TRunDecision DecideRun(const TActionChoice& choice, const TRunOptionsRead& read,
                       const TEntryFindings& findings, const TSettingFacts& setting,
                       Frame::TSessionList& sessions);

// The text of the box for an invalid value: the entry as written and why it cannot be used.
std::string InvalidValueText(const TInvalidEntry& invalid);

}  // namespace Marrowdene
