/*
 * Choosing the action and wording the error text both walk one shared table, in its order.
 */
#include "app/ActionWords.h"

namespace Marrowdene {

TActionChoice ChooseAction(const Quennick::TParamList& list) {
  TActionChoice choice;
  for (const TActionWord& word : ActionWords) {
    if (Quennick::HasSwitch(list, word.Word)) {
      // Points into the static table; a by-value loop variable would leave this dangling.
      choice.Action = &word;
      break;
    }
  }
  choice.Force = Quennick::HasSwitch(list, ForceWord);
  return choice;
}

std::string ParameterErrorText() {
  std::string text = "Wrong parameters given (";
  // The separator after the last word leads into the bracketed one.
  for (const TActionWord& word : ActionWords) text.append(word.Word).append(", ");
  return text.append("[").append(ForceWord).append("])");
}

}  // namespace Marrowdene
