#pragma once

#include <windows.h>

#include "platform/FileTrust.h"

namespace Platform {

// The owner and DACL of the file the handle leads to, read on the handle itself (GetSecurityInfo),
// never by its name again. The handle needs READ_CONTROL, which GENERIC_READ holds.
TFileSecurityAnswer FileSecurityOf(HANDLE file);

// The owner and DACL as plain facts (a null DACL is a NULL one); nullopt where an entry cannot be
// read, so that nothing unread is taken for harmless.
std::optional<TFileSecurity> FileSecurityFrom(PSID owner, PACL dacl);

}  // namespace Platform
