#pragma once

#include "platform/SessionList.h"

namespace Frame {

// The machine's sessions from Remote Desktop Services (WTSEnumerateSessionsW, and
// WTSQuerySessionInformationW for each user's name). wtsapi32.dll is loaded when the sessions are
// listed, from System32 alone, and never imported: the program imports only DLLs that the system
// always loads from its own folder, so none can be planted beside it.
class TWtsSessionList final : public TSessionList {
 public:
  TSessionListing ListSessions() override;
};

}  // namespace Frame
