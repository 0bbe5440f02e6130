#pragma once

// A warning to the person in a session before it is logged off, and the wait that gives them time
// to act on it. The calls come in through TSessionWarningSystem, so who is warned, and what is
// logged off after the wait, can be tried without Windows and without waiting.

#include <string>

namespace Platform {

class TSessionWarningSystem {
 public:
  virtual ~TSessionWarningSystem() = default;
  // Shows the text (UTF-8) in a warning box with one OK button on the session's screen, which goes
  // by itself after timeoutSeconds, and returns at once without waiting for an answer: 0 where the
  // system took it, otherwise its error code.
  virtual unsigned long SendWarning(unsigned long sessionId, const std::string& title,
                                    const std::string& text, unsigned long timeoutSeconds) = 0;
  virtual void Wait(unsigned long seconds) = 0;
};

}  // namespace Platform
