#pragma once

// Logging one session of the machine off, whoever is signed in to it. The call comes in through
// TSessionLogoffSystem, so which sessions a run logs off, and in what order, can be tried without
// Windows.

namespace Platform {

class TSessionLogoffSystem {
 public:
  virtual ~TSessionLogoffSystem() = default;
  // Asks for the session's logoff and returns at once, without waiting for it to end: 0 where the
  // system accepted, otherwise its error code.
  virtual unsigned long LogOffSession(unsigned long sessionId) = 0;
};

}  // namespace Platform
