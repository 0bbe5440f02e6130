#include "app/_Marrowdene.h"

#include <windows.h>

#include "app/ProgramRun.h"
#include "app/event/WindowsEventLog.h"
#include "platform/Application.h"
#include "platform/ProcessInfo.h"
#include "platform/WindowsConsole.h"
#include "platform/WindowsMachineRegistry.h"
#include "platform/WindowsMessageBox.h"
#include "platform/WindowsRunSetting.h"
#include "platform/WindowsSessionList.h"
#include "platform/WindowsSessionWarning.h"
#include "platform/WindowsUptime.h"
#include "platform/text/Utf8.h"
#include "shared/Quennick.h"
#include "shared/WindowsShutdown.h"

using Platform::TBorderStyle;
using Platform::TPosition;

TForm1* Form1 = nullptr;

namespace {

// The form's design: pixels at 96 pixels per inch, positions relative to the parent's client
// area. The button lies below the client area on purpose: nothing of the form is ever shown.
const Platform::TFormDescription Form1Design = {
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

const Platform::TLabelDescription Label1Design = {
    .Bounds = {.Left = 8, .Top = 8, .Width = 359, .Height = 32},
    .Caption = "This PC is being logged off",
    .Font = {.Name = "Arial", .Height = -27, .Charset = ANSI_CHARSET, .Bold = true},
    .ParentFont = false,
};

const Platform::TButtonDescription Button1Design = {
    .Bounds = {.Left = 56, .Top = 144, .Width = 75, .Height = 25},
    .Caption = "Quit",
    .Cancel = true,
};

}  // namespace

TForm1::TForm1() : TForm(Form1Design), Label1(*this, Label1Design), Button1(*this, Button1Design) {
  OnCreate = [this](Platform::TObject* sender) { FormCreate(sender); };
  Button1.OnClick = [this](Platform::TObject* sender) { Button1Click(sender); };
}

// The program's whole run is one call: the form gathers what it starts from and the Windows side
// of each system it touches, and ends the process with the exit code the run returns.
void TForm1::FormCreate(Platform::TObject* /*sender*/) {
  SetCaption(Platform::Application.Title.c_str());
  const Platform::TRunSetting& setting = Platform::ProcessSetting();
  const Marrowdene::TRunInputs inputs = {
      .List = Quennick::ParamList(),
      .Sources = Quennick::ParamSources(),
      .Setting = setting,
      .Version = MARROWDENE_VERSION,
      .ProgramPath = Platform::Utf8Of(Platform::ProgramFilePath()),
      .ParentImage = Platform::Utf8Of(Platform::ParentImageName()),
  };
  Platform::TWindowsMessageBox messageBox;
  Quennick::TWindowsShutdown shutdown;
  Platform::TWindowsSessionList sessions;
  Platform::TWindowsSessionLogoff logoffs;
  Platform::TWindowsSessionWarning warnings;
  Platform::TWindowsUptime uptime;
  Platform::TWindowsMachineRegistry registry;
  Marrowdene::TWindowsEventLog eventLog;
  Platform::TWindowsConsole console;
  const Marrowdene::TRunResult run =
      Marrowdene::RunProgram(inputs, {.MessageBox = messageBox,
                                      .Shutdown = shutdown,
                                      .Sessions = sessions,
                                      .Logoffs = logoffs,
                                      .Warnings = warnings,
                                      .Uptime = uptime,
                                      .Registry = registry,
                                      .EventLog = eventLog,
                                      .Spelling = {.SystemText = Marrowdene::SystemErrorText},
                                      .Console = console});
  Platform::Halt(run.Outcome.ExitCode);
}

void TForm1::Button1Click(Platform::TObject* /*sender*/) { Close(); }
