#include "app/_Marrowdene.h"

#include <windows.h>

#include <optional>
#include <string>

#include "app/ActionWords.h"
#include "app/DryRunLines.h"
#include "app/RunDecision.h"
#include "app/RunEventLog.h"
#include "platform/Application.h"
#include "platform/MessageBoxRule.h"
#include "platform/ParentConsole.h"
#include "platform/ProcessInfo.h"
#include "platform/Utf8.h"
#include "platform/WindowStation.h"
#include "platform/WindowsMachineRegistry.h"
#include "platform/WindowsSessionLogoff.h"
#include "platform/WindowsUptime.h"
#include "platform/WtsSessionList.h"
#include "shared/Quennick.h"

using Frame::TBorderStyle;
using Frame::TPosition;

TForm1* Form1 = nullptr;

namespace {

// The form's design: pixels at 96 pixels per inch, positions relative to the parent's client
// area. The button lies below the client area on purpose: nothing of the form is ever shown.
const Frame::TFormDescription Form1Design = {
    .Left = 180,
    .Top = 119,  // replaced by centring on the screen
    .ClientWidth = 376,
    .ClientHeight = 47,
    .BorderStyle = TBorderStyle::bsDialog,
    .BorderIcons = {.biSystemMenu = false},
    .Position = TPosition::poScreenCenter,
    .Caption = "Form1",
    .Font = {.Name = "MS Sans Serif", .Height = -11, .Charset = DEFAULT_CHARSET, .Bold = false},
    .PixelsPerInch = 96,
};

const Frame::TLabelDescription Label1Design = {
    .Bounds = {.Left = 8, .Top = 8, .Width = 359, .Height = 32},
    .Caption = "This PC is being logged off",
    .Font = {.Name = "Arial", .Height = -27, .Charset = ANSI_CHARSET, .Bold = true},
    .ParentFont = false,
};

const Frame::TButtonDescription Button1Design = {
    .Bounds = {.Left = 56, .Top = 144, .Width = 75, .Height = 25},
    .Caption = "Quit",
    .Cancel = true,
};

constexpr const char* ParameterErrorCaption = "Parameter error";

// Writes the run's event from the outcome as it now stands.
Marrowdene::TRunEvent Report(Marrowdene::TRunOutcome& outcome) {
  outcome.SystemText =
      outcome.ExitCode != ERROR_SUCCESS ? Marrowdene::SystemErrorText(outcome.ExitCode) : "";
  return Marrowdene::ReportRun(Quennick::ParamList(), Quennick::ParamSources(), outcome);
}

// The parameter error box, with its events. Where someone may see it, the event is written first,
// saying the box waits for an answer: it may wait for ever (a logon script, a task that runs only
// while the user is logged on). Where no one can see it (a service, a task that runs whether or
// not the user is logged on) it is not shown. The box ends the run with ERROR_INVALID_PARAMETER;
// a box the system failed to show ends it with the system's error code, so that a script never
// takes it for an answered one, and a second event says so.
Marrowdene::TRunEvent ShowParameterError(const std::string& text, const Frame::TRunSetting& setting,
                                         Marrowdene::TRunOutcome& outcome) {
  outcome.ExitCode = Marrowdene::InvalidParameter;
  const bool shown = Frame::MessageBoxIsShown(setting.SomeoneCanSee);
  Marrowdene::TRunEvent event;
  if (shown) {
    outcome.Box = Marrowdene::TBoxStep::ShownAndWaits;
    event = Report(outcome);
  }
  const Frame::TMessageBoxResult box =
      Frame::Application.MessageBox(text.c_str(), ParameterErrorCaption, MB_OK);
  outcome.ExitCode = Frame::ExitCodeAfterBox(box, Marrowdene::InvalidParameter);
  if (box.Fate == Frame::TMessageBoxFate::NotShown) {
    outcome.Box = Marrowdene::TBoxStep::NotShown;
    event = Report(outcome);
  } else if (!shown) {
    outcome.Box = Marrowdene::TBoxStep::NoOneToSee;
    event = Report(outcome);
  }
  return event;
}

// Does what the run decided (the request, the abort, the logoffs or the box) and writes its event,
// which it returns. A dry run does none of them and keeps the exit code the decision already knows.
Marrowdene::TRunEvent Carry(const Marrowdene::TRunDecision& decision,
                            const Frame::TRunSetting& setting, Marrowdene::TRunOutcome& outcome) {
  const bool dryRun = outcome.Options.WhatIf;
  outcome.Kind = decision.Kind;
  outcome.ExitCode = decision.ExitCode;
  switch (decision.Kind) {
    case Marrowdene::TRunKind::Request:
      outcome.Request = decision.Plan.Request;
      if (!dryRun) {
        const Quennick::TSessionEndResult ended = Quennick::MakeRequest(decision.Plan);
        outcome.Request = ended.Request;
        outcome.ExitCode = ended.ExitCode;
      }
      break;
    case Marrowdene::TRunKind::Abort:
      if (!dryRun) outcome.ExitCode = Quennick::AbortShutdown();
      break;
    case Marrowdene::TRunKind::NoWord:
      if (!dryRun) return ShowParameterError(Marrowdene::ParameterErrorText(), setting, outcome);
      break;
    case Marrowdene::TRunKind::InvalidValue:
      if (!dryRun) {
        return ShowParameterError(Marrowdene::InvalidValueText(*outcome.Invalid), setting, outcome);
      }
      break;
    case Marrowdene::TRunKind::Skip:
    case Marrowdene::TRunKind::TooSoon:
    case Marrowdene::TRunKind::NotPending:
    case Marrowdene::TRunKind::FileMissed:
      break;
    case Marrowdene::TRunKind::LogOffSessions:
      outcome.Logoffs = decision.Logoffs;
      if (!dryRun) {
        Frame::TWindowsSessionLogoff system;
        outcome.Logoffs = Marrowdene::LogOffSessions(*decision.Logoffs, system);
        outcome.ExitCode = outcome.Logoffs->ExitCode;
      }
      break;
  }
  return Report(outcome);
}

}  // namespace

TForm1::TForm1() : TForm(Form1Design), Label1(*this, Label1Design), Button1(*this, Button1Design) {
  OnCreate = [this](Frame::TObject* sender) { FormCreate(sender); };
  Button1.OnClick = [this](Frame::TObject* sender) { Button1Click(sender); };
}

// The program's whole work: the first action word present wins, in the order Logout, ShutDown,
// Restart, wherever its entry came from; Force only qualifies an action, and the options beside
// the words only shape the request (Abort counts only without an action word). Everything is
// decided before anything is asked, so that a dry run (WhatIf) decides exactly as a real run. The
// exit code tells a calling script what happened: 0 when the system took the request, its error
// code when it refused, ERROR_NOT_SUPPORTED for a logout where no one can see the screen,
// ERROR_INVALID_PARAMETER after the parameter error (or where no one could see it),
// ERROR_SHUTDOWN_USERS_LOGGED_ON where IfSignedIn=Skip spared a signed-in user, 0 where the
// machine has been up for less than the minimum or IfNotPending=Skip found no restart pending, the
// system's error code where it failed to show the box, to list the sessions or to read a sign, or
// the first refusal's code where Logout with Sessions= logged other sessions off. Each step returns
// what it did, and the run's event is written from that one outcome: after the request, which it
// never holds up; before the box, which may wait for ever, and once more only if the system then
// fails to show it.
void TForm1::FormCreate(Frame::TObject* /*sender*/) {
  SetCaption(Frame::Application.Title.c_str());
  const Frame::TRunSetting& setting = Frame::ProcessSetting();
  Marrowdene::TRunOutcome outcome;
  outcome.Setting = setting.Description;
  outcome.Version = MARROWDENE_VERSION;
  outcome.ProgramPath = Frame::Utf8Of(Frame::ProgramFilePath());
  outcome.Choice = Marrowdene::ChooseAction(Quennick::ParamList());
  const std::optional<Quennick::TSessionEnd> action =
      outcome.Choice.Action != nullptr ? std::optional(outcome.Choice.Action->End) : std::nullopt;
  outcome.Findings = Marrowdene::FindInEntries(Quennick::ParamList(), Quennick::ParamSources());
  const Marrowdene::TRunOptionsRead read = Marrowdene::WithFindings(
      Marrowdene::ReadRunOptions(Quennick::ParamList(), action), outcome.Findings);
  outcome.Options = read.Options;
  outcome.Invalid = read.Invalid;

  Frame::TWtsSessionList sessions;
  Frame::TWindowsUptime uptime;
  Frame::TWindowsMachineRegistry registry;
  const Marrowdene::TRunDecision decision = Marrowdene::DecideRun(
      outcome.Choice, read, outcome.Findings,
      {setting.SomeoneCanSee, setting.CallerIsInteractiveUser, setting.SessionId}, sessions, uptime,
      registry);
  outcome.Uptime = decision.Uptime;
  outcome.Signs = decision.Signs;
  outcome.Sessions = decision.Sessions;
  const Marrowdene::TRunEvent event = Carry(decision, setting, outcome);
  if (outcome.Options.WhatIf) {
    const Frame::TParentConsole console;
    for (const std::string& line : Marrowdene::DryRunLines(event)) console.WriteLine(line);
  }
  Frame::Halt(outcome.ExitCode);
}

void TForm1::Button1Click(Frame::TObject* /*sender*/) { Close(); }
