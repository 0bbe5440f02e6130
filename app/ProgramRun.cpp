#include "app/ProgramRun.h"

#include <optional>
#include <utility>

#include "app/ActionWords.h"
#include "app/EntryFindings.h"
#include "app/RunOptions.h"
#include "app/SessionLogoffs.h"

namespace Marrowdene {
namespace {

constexpr const char* ParameterErrorCaption = "Parameter error";

// Writes an event of the run from the outcome as it now stands, and returns it.
TRunEvent Report(const TRunInputs& inputs, const TRunSystems& systems, TRunOutcome& outcome) {
  outcome.SystemText = outcome.ExitCode != 0 ? systems.Spelling.SystemText(outcome.ExitCode) : "";
  TRunEvent event = ComposeRunEvent(inputs.List, inputs.Sources, outcome, systems.Spelling);
  // Written once, and a failure is not retried or reported: the Application log is the only place
  // it could be told, and the event never changes the run's exit code or holds it up.
  static_cast<void>(systems.EventLog.Write(event));
  return event;
}

// The parameter error box and its events. Where someone may see it, the event comes first: the
// box may wait for ever (a logon script, a task that runs only while the user is logged on).
// Where no one can see it, it is not shown. A box the system failed to show ends the run with the
// system's code, so that a script never takes it for an answered one, and a second event says so.
TRunEvent ShowParameterError(const std::string& text, const TRunInputs& inputs,
                             const TRunSystems& systems, TRunOutcome& outcome) {
  outcome.ExitCode = Platform::InvalidParameter;
  const bool shown = Platform::MessageBoxIsShown(inputs.Setting.SomeoneCanSee);
  TRunEvent event;
  if (shown) {
    outcome.Box = TBoxStep::ShownAndWaits;
    event = Report(inputs, systems, outcome);
  }
  const Platform::TMessageBoxResult box =
      Platform::ShowMessageBox(systems.MessageBox, inputs.Setting.SomeoneCanSee, text.c_str(),
                               ParameterErrorCaption, Platform::MessageBoxOk);
  outcome.ExitCode = Platform::ExitCodeAfterBox(box, Platform::InvalidParameter);
  if (box.Fate == Platform::TMessageBoxFate::NotShown) {
    outcome.Box = TBoxStep::NotShown;
    event = Report(inputs, systems, outcome);
  } else if (!shown) {
    outcome.Box = TBoxStep::NoOneToSee;
    event = Report(inputs, systems, outcome);
  }
  return event;
}

// Does what the run decided and writes its event. A dry run does none of it and keeps the exit
// code the decision already knows.
TRunEvent Carry(const TRunInputs& inputs, const TRunSystems& systems, TRunOutcome& outcome) {
  const bool dryRun = outcome.Options.WhatIf;
  switch (outcome.Kind) {
    case TRunKind::Request:
      if (!dryRun) {
        const Quennick::TSessionEndResult ended = Quennick::MakeRequest(
            systems.Shutdown, {.Request = outcome.Request, .ExitCode = outcome.ExitCode});
        outcome.Request = ended.Request;
        outcome.ExitCode = ended.ExitCode;
      }
      break;
    case TRunKind::Abort:
      if (!dryRun) outcome.ExitCode = Quennick::AbortShutdown(systems.Shutdown);
      break;
    case TRunKind::NoWord:
      if (!dryRun) return ShowParameterError(ParameterErrorText(), inputs, systems, outcome);
      break;
    case TRunKind::InvalidValue:
      if (!dryRun) {
        return ShowParameterError(InvalidValueText(inputs.List, *outcome.Invalid), inputs, systems,
                                  outcome);
      }
      break;
    case TRunKind::LogOffSessions:
      if (!dryRun) {
        TSessionLogoffs logoffs = *std::move(outcome.Logoffs);
        // Only Logout Sessions=All takes a Delay=: the warning's wait.
        if (outcome.Options.Delay > 0) {
          logoffs = WarnAndWait(std::move(logoffs), WarningText(outcome.Options),
                                outcome.Options.Delay, systems.Sessions, systems.Warnings);
        }
        outcome.Logoffs = LogOffSessions(std::move(logoffs), systems.Logoffs);
        outcome.ExitCode = outcome.Logoffs->ExitCode;
      }
      break;
    case TRunKind::Skip:
    case TRunKind::TooSoon:
    case TRunKind::NotPending:
    case TRunKind::FileMissed:
    case TRunKind::FileRefused:
      break;
  }
  return Report(inputs, systems, outcome);
}

}  // namespace

TRunResult RunProgram(const TRunInputs& inputs, const TRunSystems& systems) {
  const TActionChoice choice = ChooseAction(inputs.List);
  const std::optional<Quennick::TSessionEnd> action =
      choice.Action != nullptr ? std::optional(choice.Action->End) : std::nullopt;
  TEntryFindings findings = FindInEntries(inputs.List, inputs.Sources);
  TRunOptionsRead read = WithFindings(ReadRunOptions(inputs.List, action), findings);
  TRunOutcome outcome = DecideRun(
      {.Choice = choice, .Read = std::move(read), .Findings = std::move(findings)}, inputs.Setting,
      {.Sessions = systems.Sessions, .Uptime = systems.Uptime, .Registry = systems.Registry});
  outcome.Version = inputs.Version;
  outcome.ProgramPath = inputs.ProgramPath;
  outcome.ParentImage = inputs.ParentImage;

  TRunResult result{.Event = Carry(inputs, systems, outcome)};
  if (outcome.Options.WhatIf) systems.Console.WriteLines(DryRunLines(result.Event));
  result.Outcome = std::move(outcome);
  return result;
}

}  // namespace Marrowdene
