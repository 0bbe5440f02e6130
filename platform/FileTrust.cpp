#include "platform/FileTrust.h"

#include "platform/Sids.h"

namespace Platform {
namespace {

// The accounts an administrator stands behind, and the caller itself.
bool Trusted(std::string_view sid, std::string_view callerSid) {
  return sid == LocalSystemSid || sid == AdministratorsSid || sid == TrustedInstallerSid ||
         (!callerSid.empty() && sid == callerSid);
}

}  // namespace

TFileTrust JudgeFileSecurity(const TFileSecurityAnswer& answer, std::string_view callerSid) {
  if (!answer.Security) return {.Fault = TTrustFault::Unreadable, .Error = answer.Error};
  const TFileSecurity& security = *answer.Security;
  if (security.ReparsePoint) return {.Fault = TTrustFault::ReparsePoint};
  if (security.Links > 1) return {.Fault = TTrustFault::HardLinks, .Links = security.Links};
  if (!Trusted(security.Owner, callerSid)) {
    return {.Fault = TTrustFault::Owner, .Sid = security.Owner};
  }
  if (!security.Dacl) return {.Fault = TTrustFault::NullDacl};
  for (const TAccessEntry& entry : *security.Dacl) {
    if (entry.Kind != TAceKind::Allow || entry.InheritOnly) continue;
    if ((entry.Mask & WritingRights) == 0) continue;
    // The owner is trusted by now, and OWNER RIGHTS grants only what the owner holds.
    if (Trusted(entry.Sid, callerSid) || entry.Sid == OwnerRightsSid) continue;
    return {.Fault = TTrustFault::OthersMayWrite, .Sid = entry.Sid, .Mask = entry.Mask};
  }
  return {};
}

}  // namespace Platform
