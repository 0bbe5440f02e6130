#pragma once

// What a run does, decided before anything is changed or asked: from the action word found, the
// options read beside it, the setting and, where the options ask for them, the machine's uptime,
// its pending-restart signs and its sessions. A dry run decides the same way; only the form then
// leaves the request, the abort or the box undone.

#include <optional>

#include "app/ActionWords.h"
#include "app/PendingRule.h"
#include "app/RunOptions.h"
#include "app/SkipRule.h"
#include "app/UptimeRule.h"
#include "platform/MachineRegistry.h"
#include "platform/SessionList.h"
#include "platform/Uptime.h"
#include "shared/ShutdownRule.h"

namespace Marrowdene {

// ERROR_INVALID_PARAMETER: no action word, or an option's value that cannot be used.
inline constexpr unsigned long InvalidParameter = 87;

enum class TRunKind {
  Request,       // ask for the planned request (or, Call None, refuse a logout without asking)
  Abort,         // call a pending countdown off
  NoWord,        // none of the words: the parameter error box
  InvalidValue,  // an option's value cannot be used: the box naming it
  Skip,          // IfSignedIn=Skip: someone is signed in, or the sessions could not be read
  TooSoon,       // the machine has been up for less than the minimum
  NotPending,    // IfNotPending=Skip: no sign says a restart is pending, or one could not be read
};

struct TRunDecision {
  TRunKind Kind = TRunKind::NoWord;
  Quennick::TSessionEndResult Plan;  // Request: the request planned and, for a refusal, its code
  std::optional<TUptimeDecision> Uptime;  // where the uptime was read
  std::optional<TPendingDecision> Signs;  // where the pending-restart signs were read
  std::optional<TSkipDecision> Sessions;  // where the sessions were listed
  // What the run ends with where that is known without asking Windows: 0 for a request or abort to
  // be made, ERROR_NOT_SUPPORTED for a refused logout, 87, or the skip's code.
  unsigned long ExitCode = InvalidParameter;
};

// Where a person sees the screen and who the caller is, as the run's setting says.
struct TSettingFacts {
  std::optional<bool> SomeoneCanSee;
  std::optional<bool> InteractiveUser;
};

// The checks before a shutdown or restart, in a fixed order: the values (an invalid value or a
// missing word decides the run before anything is read), then the uptime (where there is a
// minimum), then the pending-restart signs (IfNotPending=Skip), then the sessions
// (IfSignedIn=Skip). The first that stops the run decides it, and the later ones are not read; a
// dry run reads and reports them all.
TRunDecision DecideRun(const TActionChoice& choice, const TRunOptionsRead& read,
                       const TSettingFacts& setting, Frame::TSessionList& sessions,
                       Frame::TUptimeSystem& uptime, Frame::TMachineRegistrySystem& registry);

// The text of the box for an invalid value: the entry as written and why it cannot be used.
std::string InvalidValueText(const TInvalidEntry& invalid);

}  // namespace Marrowdene
