#pragma once

// What an access token says, read through GetTokenInformation.

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/Sids.h"

namespace Platform {

// A token's information of one class, in a buffer aligned for the pointers that TOKEN_USER and
// TOKEN_GROUPS hold; empty if it cannot be read.
std::vector<SID_AND_ATTRIBUTES> TokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind);

// The bytes of a SID that the system hands over.
TSid SidBytes(PSID sid);

// The token's user, the account it runs as; nullopt if it cannot be read.
// https://learn.microsoft.com/windows/win32/api/winnt/ns-winnt-token_user
std::optional<TSid> TokenUserSid(HANDLE token);

}  // namespace Platform
