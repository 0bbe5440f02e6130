#include "shared/ShutdownRule.h"

namespace Quennick {
namespace {

// The flags of ExitWindowsEx: EWX_LOGOFF (0), EWX_SHUTDOWN (1) or EWX_REBOOT (2), with EWX_FORCE
// (4) added when forced.
unsigned ExitWindowsFlags(TSessionEnd end, bool force) {
  unsigned flags = 0x0;
  if (end == TSessionEnd::ShutDown) flags = 0x1;
  if (end == TSessionEnd::Restart) flags = 0x2;
  return force ? flags | 0x4 : flags;
}

// ERROR_INVALID_FUNCTION: a refusal must never read as success, even if the system gave no reason.
constexpr unsigned long UnexplainedRefusal = 1;

}  // namespace

unsigned long EndSession(TShutdownSystem& system, std::optional<bool> someoneCanSee,
                         std::optional<bool> interactiveUser, TSessionEnd end, bool force) {
  const bool noOneSees = someoneCanSee.has_value() && !*someoneCanSee;
  const bool anotherAccount =
      someoneCanSee.value_or(true) && interactiveUser.has_value() && !*interactiveUser;
  const bool askTheMachine = noOneSees || anotherAccount;
  if (askTheMachine && end == TSessionEnd::LogOff) return LogoffNotSupported;

  system.EnableShutdownPrivilege();
  const bool accepted =
      askTheMachine
          ? system.RequestSystemShutdown(force, end == TSessionEnd::Restart, PlannedOtherReason)
          : system.RequestExitWindows(ExitWindowsFlags(end, force), PlannedOtherReason);
  if (accepted) return 0;
  const unsigned long error = system.LastError();
  return error != 0 ? error : UnexplainedRefusal;
}

}  // namespace Quennick
