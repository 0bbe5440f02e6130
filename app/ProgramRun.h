#pragma once

// The program's whole run, from the parameter store and the setting to the exit code: decided
// first, then done in an order that a calling script and an admin can rely on. Every system it
// touches comes in as a seam, so the order is tried without Windows; the form hands it the
// Windows adapters.

#include <string>

#include "app/RunDecision.h"
#include "app/event/RunEvent.h"
#include "platform/Console.h"
#include "platform/MachineRegistry.h"
#include "platform/MessageBox.h"
#include "platform/RunSetting.h"
#include "platform/SessionList.h"
#include "platform/SessionWarning.h"
#include "platform/Uptime.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"
#include "shared/Shutdown.h"

namespace Marrowdene {

// What the run starts from, gathered once.
struct TRunInputs {
  const Quennick::TParamList& List;
  const Quennick::TParamSources& Sources;
  Platform::TRunSetting Setting;
  std::string Version;
  std::string ProgramPath;  // UTF-8
  std::string ParentImage;  // UTF-8; empty where the system could not say
};

struct TRunSystems {
  Platform::TMessageBoxSystem& MessageBox;
  Quennick::TShutdownSystem& Shutdown;
  Platform::TSessionListSystem& Sessions;
  Platform::TSessionLogoffSystem& Logoffs;
  Platform::TSessionWarningSystem& Warnings;
  Platform::TUptimeSystem& Uptime;
  Platform::TMachineRegistrySystem& Registry;
  TEventLogSystem& EventLog;
  TEventSpelling Spelling;
  Platform::TConsoleSystem& Console;
};

struct TRunResult {
  TRunOutcome Outcome;  // its ExitCode ends the process
  TRunEvent Event;      // the last event written
};

// Decides the run, then does what it decided and writes its event: after the request, the abort or
// the logoffs (and the warning's wait before them), which it never holds up; before the parameter
// error box where someone may see it, as the box may wait for ever, and a second time only where
// the system then failed to show it. A dry run does none of it, writes one event and prints its
// gist to the console.
TRunResult RunProgram(const TRunInputs& inputs, const TRunSystems& systems);

}  // namespace Marrowdene
