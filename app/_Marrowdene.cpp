#include "app/_Marrowdene.h"

#include <windows.h>

#include <string>

#include "app/ActionWords.h"
#include "app/RunEventLog.h"
#include "platform/Application.h"
#include "platform/MessageBoxRule.h"
#include "platform/ProcessInfo.h"
#include "platform/SystemCodePage.h"
#include "platform/WindowStation.h"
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

// The parameter error box. Where no one can see the box (a service, a task that runs whether or
// not the user is logged on) it is not shown, as it would wait for ever.
Frame::TMessageBoxResult ShowParameterError() {
  return Frame::Application.MessageBox(Marrowdene::ParameterErrorText().c_str(),
                                       ParameterErrorCaption, MB_OK);
}

Quennick::TSessionEndResult EndSession(Quennick::TSessionEnd end, bool force) {
  switch (end) {
    case Quennick::TSessionEnd::LogOff:
      return Quennick::LogOffUser(force);
    case Quennick::TSessionEnd::ShutDown:
      return Quennick::ShutDownPC(force);
    case Quennick::TSessionEnd::Restart:
      return Quennick::RestartPC(force);
  }
  return {.ExitCode = ERROR_INVALID_FUNCTION};
}

}  // namespace

TForm1::TForm1() : TForm(Form1Design), Label1(*this, Label1Design), Button1(*this, Button1Design) {
  OnCreate = [this](Frame::TObject* sender) { FormCreate(sender); };
  Button1.OnClick = [this](Frame::TObject* sender) { Button1Click(sender); };
}

// The program's whole work: the first action word present wins, in the order Logout, ShutDown,
// Restart, wherever its entry came from; Force only qualifies an action. The exit code tells a
// calling script what happened: 0 when the system took the request, its error code when it
// refused, ERROR_NOT_SUPPORTED for a logout where no one can see the screen,
// ERROR_INVALID_PARAMETER after the parameter error (or where no one could see it), the system's
// error code where it failed to show the box. Each step returns what it did, and the run's event
// is written from that one outcome: after the request, which it never holds up; before the box,
// which may wait for ever, and once more only if the system then fails to show it.
void TForm1::FormCreate(Frame::TObject* /*sender*/) {
  SetCaption(Frame::Application.Title.c_str());
  Marrowdene::TRunOutcome outcome;
  outcome.Setting = Frame::ProcessSetting().Description;
  outcome.Version = MARROWDENE_VERSION;
  Frame::WideToAnsiCodePage(Frame::ProgramFilePath(), outcome.ProgramPath);
  const auto report = [&outcome] {
    outcome.SystemText =
        outcome.ExitCode != ERROR_SUCCESS ? Marrowdene::SystemErrorText(outcome.ExitCode) : "";
    Marrowdene::ReportRun(Quennick::ParamList(), Quennick::ParamSources(), outcome);
  };
  outcome.Choice = Marrowdene::ChooseAction(Quennick::ParamList());
  if (outcome.Choice.Action != nullptr) {
    const Quennick::TSessionEndResult ended =
        EndSession(outcome.Choice.Action->End, outcome.Choice.Force);
    outcome.Request = ended.Request;
    outcome.ExitCode = ended.ExitCode;
    report();
  } else {
    outcome.ExitCode = ERROR_INVALID_PARAMETER;
    const bool shown = Frame::MessageBoxIsShown(Frame::ProcessSetting().SomeoneCanSee);
    if (shown) {
      outcome.Box = Marrowdene::TBoxStep::ShownAndWaits;
      report();
    }
    const Frame::TMessageBoxResult box = ShowParameterError();
    // A box the system failed to show ends the run with the system's error code, so that a script
    // never takes it for an answered one.
    outcome.ExitCode = Frame::ExitCodeAfterBox(box, ERROR_INVALID_PARAMETER);
    if (box.Fate == Frame::TMessageBoxFate::NotShown) {
      outcome.Box = Marrowdene::TBoxStep::NotShown;
      report();
    } else if (!shown) {
      outcome.Box = Marrowdene::TBoxStep::NoOneToSee;
      report();
    }
  }
  Frame::Halt(outcome.ExitCode);
}

void TForm1::Button1Click(Frame::TObject* /*sender*/) { Close(); }
