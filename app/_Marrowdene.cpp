#include "app/_Marrowdene.h"

#include "platform/Application.h"
#include "shared/Quennick.h"
#include "shared/RunReport.h"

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

constexpr const char* ParameterErrorText =
    "Wrong parameters given (Logout, ShutDown, Restart, [Force])";
constexpr const char* ParameterErrorCaption = "Parameter error";

// The parameter error box, then ERROR_INVALID_PARAMETER. Where no one can see the box (a service,
// a task that runs whether or not the user is logged on) it is not shown, as it would wait for
// ever, and the run ends at once with the same code. A box the system failed to show ends the run
// with the system's error code instead (ERROR_INVALID_FUNCTION should that code be
// ERROR_INVALID_PARAMETER itself), so that a script never takes it for an answered one.
DWORD ShowParameterError() {
  const Frame::TMessageBoxResult box =
      Frame::Application.MessageBox(ParameterErrorText, ParameterErrorCaption, MB_OK);
  Quennick::RunReport().Box =
      box.Fate == Frame::TMessageBoxFate::Answered     ? Quennick::TParameterBox::Answered
      : box.Fate == Frame::TMessageBoxFate::NoOneToSee ? Quennick::TParameterBox::NoOneToSee
                                                       : Quennick::TParameterBox::NotShown;
  return Frame::ExitCodeAfterBox(box, ERROR_INVALID_PARAMETER);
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
// ERROR_INVALID_PARAMETER after the parameter error (or where no one could see it). Only then,
// with the request made, is the run's event written: it never holds up the request.
void TForm1::FormCreate(Frame::TObject* /*sender*/) {
  SetCaption(Frame::Application.Title.c_str());
  DWORD exitCode = ERROR_SUCCESS;
  const char* action = "";
  if (Quennick::HasSwitch("Logout")) {
    action = "Logout";
    exitCode = Quennick::LogOffUser(Quennick::HasSwitch("Force"));
  } else if (Quennick::HasSwitch("ShutDown")) {
    action = "ShutDown";
    exitCode = Quennick::ShutDownPC(Quennick::HasSwitch("Force"));
  } else if (Quennick::HasSwitch("Restart")) {
    action = "Restart";
    exitCode = Quennick::RestartPC(Quennick::HasSwitch("Force"));
  } else {
    exitCode = ShowParameterError();
  }
  Quennick::ReportRun(action, Quennick::HasSwitch("Force"), exitCode);
  Frame::Halt(exitCode);
}

void TForm1::Button1Click(Frame::TObject* /*sender*/) { Close(); }
