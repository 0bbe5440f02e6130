/*
 * Settles a run's kind and exit code in one record, through a chain of early returns whose order
 * is the precedence. What the entries alone can decide comes first, so the machine is queried only
 * for a run that may still act. The uptime, sign and session checks share one "stopped by" state,
 * and a request is planned only if none of them set it.
 */
#include "app/RunDecision.h"

#include "app/RequestChoice.h"

namespace Marrowdene {

TRunOutcome DecideRun(const TEntriesRead& entries, const Platform::TRunSetting& setting,
                      const TMachineQueries& machine) {
  const TActionChoice& choice = entries.Choice;
  const TRunOptionsRead& read = entries.Read;
  const TEntryFindings& findings = entries.Findings;
  // Kind and ExitCode keep their defaults, NoWord and InvalidParameter, until a branch sets them;
  // the invalid value below relies on that for its code.
  TRunOutcome decision = {.Choice = choice,
                          .Setting = setting,
                          .Options = read.Options,
                          .Invalid = read.Invalid,
                          .Findings = findings};
  if (findings.RefusedFile) {
    decision.Kind = TRunKind::FileRefused;
    decision.ExitCode = Platform::InvalidOwner;
    return decision;
  }
  if (findings.Strict && findings.MissedFile) {
    decision.Kind = TRunKind::FileMissed;
    decision.ExitCode = findings.MissedFile->Error;
    return decision;
  }
  if (read.Invalid) {
    decision.Kind = TRunKind::InvalidValue;
    return decision;
  }
  // This has to return before the action is dereferenced below. Abort counts only where no action
  // word was found.
  if (choice.Action == nullptr) {
    if (read.Options.Abort) {
      decision.Kind = TRunKind::Abort;
      decision.ExitCode = 0;
    }
    return decision;  // NoWord and 87 otherwise
  }
  const Quennick::TSessionEnd end = choice.Action->End;
  if (end == Quennick::TSessionEnd::LogOff && read.Options.Sessions != TSessionsToLogOff::None) {
    decision.Kind = TRunKind::LogOffSessions;
    decision.Logoffs =
        ChooseSessionLogoffs(machine.Sessions.ListSessions(), read.Options, setting.SessionId);
    // A session list that could not be read already shows in this code, which a dry run then
    // keeps.
    decision.ExitCode = decision.Logoffs->ExitCode;
    return decision;
  }
  const TRunOptions& options = read.Options;
  // The first check that stops the run decides it; a dry run still reads the later ones.
  std::optional<TRunKind> stoppedBy;
  const auto goesOn = [&] { return !stoppedBy || options.WhatIf; };
  // Keeps the first stop only. In a dry run with the uptime too short and a sign unreadable with
  // error 5, the kind stays TooSoon and the code 0, while the signs are still recorded.
  const auto stop = [&](TRunKind kind, unsigned long exitCode) {
    if (stoppedBy) return;
    stoppedBy = kind;
    decision.ExitCode = exitCode;
  };
  if (const std::optional<unsigned long> minimum = MinimumUptime(options)) {
    decision.Uptime = CheckUptime(machine.Uptime.UptimeMilliseconds(), *minimum);
    if (decision.Uptime->TooSoon) stop(TRunKind::TooSoon, 0);
  }
  if (options.SkipIfNotPending && goesOn()) {
    decision.Signs = ReadPendingSigns(machine.Registry);
    // The code is 0 where no restart is needed and the sign's error where one could not be read;
    // both stop the run.
    if (!decision.Signs->Pending) stop(TRunKind::NotPending, decision.Signs->ExitCode);
  }
  if (options.SkipIfSignedIn && end != Quennick::TSessionEnd::LogOff && goesOn()) {
    decision.Sessions = DecideSkip(machine.Sessions.ListSessions());
    if (decision.Sessions->ExitCode != 0) stop(TRunKind::Skip, decision.Sessions->ExitCode);
  }
  if (stoppedBy) {
    decision.Kind = *stoppedBy;
    return decision;
  }
  decision.Kind = TRunKind::Request;
  // Only a plan: nothing is asked of Windows here, so a dry run can report the same request and
  // code.
  const Quennick::TSessionEndResult plan = Quennick::PlanSessionEnd(
      {setting.SomeoneCanSee, setting.CallerIsInteractiveUser},
      {.End = end, .Force = choice.Force, .Options = RequestOptionsFor(end, read.Options)});
  decision.Request = plan.Request;
  decision.ExitCode = plan.ExitCode;
  return decision;
}

std::string InvalidValueText(const Quennick::TParamList& list, const TInvalidEntry& invalid) {
  return "Wrong parameter given (" + InvalidEntryAsWritten(list, invalid) +
         "): " + invalid.WhyAsWritten.value_or(invalid.Why);
}

}  // namespace Marrowdene
