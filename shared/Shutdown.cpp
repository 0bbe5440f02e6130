/*
 * Ends a session in two steps: PlanSessionEnd chooses the call from the setting and the options
 * without touching the system, and MakeRequest carries that plan out. EndSession joins the two.
 * Each path that calls on the system for a shutdown, restart, logout or abort enables the
 * privilege first.
 */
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

}  // namespace

TSessionEndResult PlanSessionEnd(const TRequestSetting& setting, const TSessionEndAsk& ask) {
  const auto& [someoneCanSee, interactiveUser] = setting;
  const auto& [end, force, options] = ask;
  // An unknown answer does not count as "no": with both answers unset, neither this nor
  // anotherAccount holds. A known "no" about the user counts even if it is unknown whether anyone
  // can see the screen.
  const bool noOneSees = someoneCanSee.has_value() && !*someoneCanSee;
  const bool anotherAccount =
      someoneCanSee.value_or(true) && interactiveUser.has_value() && !*interactiveUser;
  const bool askTheMachine = noOneSees || anotherAccount;
  if (end == TSessionEnd::LogOff) {
    // The request is left without a call, so MakeRequest hands the plan back with this code before
    // it touches the privilege.
    if (askTheMachine) return {.ExitCode = LogoffNotSupported};
    return {.Request = {.Call = TRequestCall::ExitWindows,
                        .ExitWindowsFlags = ExitWindowsFlags(end, force),
                        .Reason = options.Reason}};
  }
  // Logouts have returned above, so a message or timeout in their options has no effect; only
  // their reason is passed on.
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
  const unsigned long error =
      request.Call == TRequestCall::SystemShutdown
          ? system.RequestSystemShutdown(request)
          : system.RequestExitWindows(request.ExitWindowsFlags, request.Reason);
  return {.Request = request, .ExitCode = error};
}

TSessionEndResult EndSession(TShutdownSystem& system, const TRequestSetting& setting,
                             const TSessionEndAsk& ask) {
  return MakeRequest(system, PlanSessionEnd(setting, ask));
}

unsigned long AbortShutdown(TShutdownSystem& system) {
  system.EnableShutdownPrivilege();
  return system.AbortSystemShutdown();
}

}  // namespace Quennick
