#include "shared/ShutdownRule.h"

#include "platform/SystemErrors.h"

namespace Quennick {
namespace {

unsigned ExitWindowsFlags(TSessionEnd end, bool force) {
  unsigned flags = ExitWindowsLogoff;
  if (end == TSessionEnd::ShutDown) flags = ExitWindowsShutdown;
  if (end == TSessionEnd::Restart) flags = ExitWindowsReboot;
  return force ? flags | ExitWindowsForce : flags;
}

}  // namespace

TSessionEndResult EndSession(TShutdownSystem& system, std::optional<bool> someoneCanSee,
                             std::optional<bool> interactiveUser, TSessionEnd end, bool force) {
  const bool noOneSees = someoneCanSee.has_value() && !*someoneCanSee;
  const bool anotherAccount =
      someoneCanSee.value_or(false) && interactiveUser.has_value() && !*interactiveUser;
  const bool askTheMachine = noOneSees || anotherAccount;
  if (askTheMachine && end == TSessionEnd::LogOff) return {.ExitCode = LogoffNotSupported};

  system.EnableShutdownPrivilege();
  TRequest request;
  request.Reason = PlannedOtherReason;
  bool accepted = false;
  if (askTheMachine) {
    request.Call = TRequestCall::SystemShutdown;
    request.ForceAppsClosed = force;
    request.Reboot = end == TSessionEnd::Restart;
    accepted =
        system.RequestSystemShutdown(request.ForceAppsClosed, request.Reboot, request.Reason);
  } else {
    request.Call = TRequestCall::ExitWindows;
    request.ExitWindowsFlags = ExitWindowsFlags(end, force);
    accepted = system.RequestExitWindows(request.ExitWindowsFlags, request.Reason);
  }
  if (accepted) return {.Request = request, .ExitCode = 0};
  const unsigned long error = system.LastError();
  return {.Request = request, .ExitCode = error != 0 ? error : Frame::UnexplainedFailure};
}

}  // namespace Quennick
