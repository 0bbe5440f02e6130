/*
 * Asks the system for a box unless no one is known to see it, sorts the outcome into a fate, and
 * turns that fate into the run's exit code.
 */
#include "platform/MessageBox.h"

#include "platform/SystemErrors.h"

namespace Platform {

// An empty optional compares unequal to false, so an unknown answer shows the box.
bool MessageBoxIsShown(std::optional<bool> someoneCanSee) { return someoneCanSee != false; }

TMessageBoxResult ShowMessageBox(TMessageBoxSystem& system, std::optional<bool> someoneCanSee,
                                 const char* text, const char* caption, unsigned flags) {
  if (!MessageBoxIsShown(someoneCanSee)) {
    return {.Fate = TMessageBoxFate::NoOneToSee, .Button = 0, .Error = 0};
  }
  const TMessageBoxAnswer answer = system.Show(text, caption, flags);
  if (answer.Button > 0) {
    return {.Fate = TMessageBoxFate::Answered, .Button = answer.Button, .Error = 0};
  }
  // A box not shown must never read as answered, even where the system gave no code.
  return {
      .Fate = TMessageBoxFate::NotShown, .Button = 0, .Error = ErrorOrUnexplained(answer.Error)};
}

unsigned long ExitCodeAfterBox(const TMessageBoxResult& box, unsigned long ownCode) {
  if (box.Fate != TMessageBoxFate::NotShown) return ownCode;
  // With ownCode 0, error 5 gives 5; with ownCode 5, the same error gives UnexplainedFailure.
  return box.Error != ownCode ? box.Error : UnexplainedFailure;
}

}  // namespace Platform
