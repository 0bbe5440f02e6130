#include "shared/Shutdown.h"

#include "platform/SystemErrors.h"

namespace Quennick {
namespace {

unsigned ExitWindowsFlags(TSessionEnd end, bool force) {
  unsigned flags = ExitWindowsLogoff;
  if (end == TSessionEnd::ShutDown) flags = ExitWindowsShutdown;
  if (end == TSessionEnd::Restart) flags = ExitWindowsReboot;
  return force ? flags | ExitWindowsForce : flags;
}

unsigned long ErrorOf(TShutdownSystem& system) {
  const unsigned long error = system.LastError();
  return Frame::ErrorOrUnexplained(error);
}

}  // namespace

TSessionEndResult PlanSessionEnd(std::optional<bool> someoneCanSee,
                                 std::optional<bool> interactiveUser, TSessionEnd end, bool force,
                                 const TRequestOptions& options) {
  const bool noOneSees = someoneCanSee.has_value() && !*someoneCanSee;
  const bool anotherAccount =
      someoneCanSee.value_or(true) && interactiveUser.has_value() && !*interactiveUser;
  const bool askTheMachine = noOneSees || anotherAccount;
  if (end == TSessionEnd::LogOff) {
    if (askTheMachine) return {.ExitCode = LogoffNotSupported};
    return {.Request = {.Call = TRequestCall::ExitWindows,
                        .ExitWindowsFlags = ExitWindowsFlags(end, force),
                        .Reason = options.Reason}};
  }
  if (askTheMachine || options.NeedsSystemShutdown()) {
    return {.Request = {.Call = TRequestCall::SystemShutdown,
                        .ForceAppsClosed = force,
                        .Reboot = end == TSessionEnd::Restart,
                        .Message = options.Message,
                        .Timeout = options.Timeout,
                        .Reason = options.Reason}};
  }
  return {.Request = {.Call = TRequestCall::ExitWindows,
                      .ExitWindowsFlags = ExitWindowsFlags(end, force),
                      .Reason = options.Reason}};
}

TSessionEndResult MakeRequest(TShutdownSystem& system, const TSessionEndResult& plan) {
  const TRequest& request = plan.Request;
  if (request.Call == TRequestCall::None) return plan;
  system.EnableShutdownPrivilege();
  const bool accepted =
      request.Call == TRequestCall::SystemShutdown
          ? system.RequestSystemShutdown(request.Message, request.Timeout, request.ForceAppsClosed,
                                         request.Reboot, request.Reason)
          : system.RequestExitWindows(request.ExitWindowsFlags, request.Reason);
  return {.Request = request, .ExitCode = accepted ? 0 : ErrorOf(system)};
}

TSessionEndResult EndSession(TShutdownSystem& system, std::optional<bool> someoneCanSee,
                             std::optional<bool> interactiveUser, TSessionEnd end, bool force,
                             const TRequestOptions& options) {
  return MakeRequest(system, PlanSessionEnd(someoneCanSee, interactiveUser, end, force, options));
}

unsigned long AbortShutdown(TShutdownSystem& system) {
  system.EnableShutdownPrivilege();
  return system.AbortSystemShutdown() ? 0 : ErrorOf(system);
}

}  // namespace Quennick
