#include "platform/MessageBox.h"

#include "platform/SystemErrors.h"

namespace Frame {

bool MessageBoxIsShown(std::optional<bool> someoneCanSee) { return someoneCanSee != false; }

TMessageBoxResult ShowMessageBox(TMessageBoxSystem& system, const char* text, const char* caption,
                                 unsigned flags) {
  if (!MessageBoxIsShown(system.SomeoneCanSee())) {
    return {.Fate = TMessageBoxFate::NoOneToSee, .Button = 0, .Error = 0};
  }
  const int button = system.Show(text, caption, flags);
  if (button > 0) return {.Fate = TMessageBoxFate::Answered, .Button = button, .Error = 0};
  const unsigned long error = system.LastError();
  return {.Fate = TMessageBoxFate::NotShown, .Button = 0, .Error = ErrorOrUnexplained(error)};
}

unsigned long ExitCodeAfterBox(const TMessageBoxResult& box, unsigned long ownCode) {
  if (box.Fate != TMessageBoxFate::NotShown) return ownCode;
  return box.Error != ownCode ? box.Error : UnexplainedFailure;
}

}  // namespace Frame
