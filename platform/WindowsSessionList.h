#pragma once

#include "platform/SessionList.h"

namespace Platform {

// The machine's sessions from Remote Desktop Services (WTSEnumerateSessionsW, and
// WTSQuerySessionInformationW for each user's name and domain and, for a disconnected session,
// since when), from wtsapi32.dll as LoadWtsApi loads it.
class TWindowsSessionList final : public TSessionListSystem {
 public:
  TSessionListing ListSessions() override;
};

// WTSQuerySessionInformationW and WTSLogoffSession on this machine, from wtsapi32.dll as
// LoadWtsApi loads it.
class TWindowsSessionLogoff final : public TSessionLogoffSystem {
 public:
  TSession ReadSession(unsigned long sessionId) override;
  unsigned long LogOffSession(unsigned long sessionId) override;
};

}  // namespace Platform
