#pragma once

// Logging one session of the machine off, whoever is signed in to it, and the look at it just
// before. The calls come in through TSessionLogoffSystem, so which sessions a run logs off, and in
// what order, can be tried without Windows.

#include "platform/SessionList.h"

namespace Platform {

class TSessionLogoffSystem {
 public:
  virtual ~TSessionLogoffSystem() = default;
  // The session's state and user as the system says now (Id and State, UserName, Domain and
  // UserNameError of TSession; not its times). A session the system no longer has reads as an
  // unreadable user, with the system's code.
  virtual TSession ReadSession(unsigned long sessionId) = 0;
  // Asks for the session's logoff and returns at once, without waiting for it to end: 0 where the
  // system accepted, otherwise its error code.
  virtual unsigned long LogOffSession(unsigned long sessionId) = 0;
};

}  // namespace Platform
