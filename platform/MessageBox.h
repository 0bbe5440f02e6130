#pragma once

// When a message box is shown, and what became of it. Whether a person can see this screen comes
// from the run's setting; the system's part comes in through TMessageBoxSystem, so the rule needs
// no screen to be tried.

#include <optional>

namespace Platform {

// What the system's box call gave: the button that answered it, or a Button of 0 or below where the
// system did not show it (Windows gives 0, Wine -1), with its error code.
struct TMessageBoxAnswer {
  int Button = 0;
  unsigned long Error = 0;
};

class TMessageBoxSystem {
 public:
  virtual ~TMessageBoxSystem() = default;
  // Shows the box, its text and caption in UTF-8, and waits for its answer.
  virtual TMessageBoxAnswer Show(const char* text, const char* caption, unsigned flags) = 0;
};

// MB_OK: one OK button, no icon (the Windows build checks it against the SDK).
inline constexpr unsigned MessageBoxOk = 0;

enum class TMessageBoxFate {
  Answered,    // someone saw the box and pressed a button
  NoOneToSee,  // not shown: no one could see it, and it would have waited for ever
  NotShown,    // the system failed to show it
};

struct TMessageBoxResult {
  TMessageBoxFate Fate;
  int Button;           // Answered: the button pressed
  unsigned long Error;  // NotShown: the system's error code, never 0
};

// Whether a box is shown, from whether a person can see this screen (nullopt: unknown): only
// where no one is known to see it is it not, as it would wait for ever.
bool MessageBoxIsShown(std::optional<bool> someoneCanSee);

// Shows the box unless no person is known to see this screen (a service, a task that runs whether
// or not the user is logged on, anything in session 0). If the system cannot say, the box is
// shown; who the caller is does not matter, as long as someone can answer.
TMessageBoxResult ShowMessageBox(TMessageBoxSystem& system, std::optional<bool> someoneCanSee,
                                 const char* text, const char* caption, unsigned flags);

// The exit code of a run that ends with the box: `ownCode` where it was answered or no one could
// see it; the system's error where it was not shown, so that a script never takes a box that no
// one saw for an answered one (ERROR_INVALID_FUNCTION should that error be `ownCode` itself).
unsigned long ExitCodeAfterBox(const TMessageBoxResult& box, unsigned long ownCode);

}  // namespace Platform
