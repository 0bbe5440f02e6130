#pragma once

// The words Marrowdene acts on, in the one order it tests them, and the choice of action that
// the parameter list makes: the first action word present wins, wherever its entry came from, and
// Force only qualifies it. The run's choice, the error box's text, the checks of the entries (their
// own words and near misses) and the run's event all read this table.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "shared/ParamList.h"
#include "shared/Shutdown.h"

namespace Marrowdene {

struct TActionWord {
  std::string_view Word;
  Quennick::TSessionEnd End;
};

inline constexpr std::array<TActionWord, 3> ActionWords = {{
    {"Logout", Quennick::TSessionEnd::LogOff},
    {"ShutDown", Quennick::TSessionEnd::ShutDown},
    {"Restart", Quennick::TSessionEnd::Restart},
}};

// The word that asks for the action.
constexpr std::string_view ActionWord(Quennick::TSessionEnd end) {
  for (const TActionWord& action : ActionWords) {
    if (action.End == end) return action.Word;
  }
  return {};
}

inline constexpr std::string_view ForceWord = "Force";

// The action words in the order they are tested, then the words given: a list built so, rather
// than by hand, takes in every action word there is.
template <class... TWords>
constexpr std::array<std::string_view, ActionWords.size() + sizeof...(TWords)> ActionWordsThen(
    TWords... words) {
  std::array<std::string_view, ActionWords.size() + sizeof...(TWords)> list{};
  std::size_t at = 0;
  for (const TActionWord& action : ActionWords) list[at++] = action.Word;
  for (const std::string_view word : {std::string_view(words)...}) list[at++] = word;
  return list;
}

struct TActionChoice {
  const TActionWord* Action = nullptr;  // the first action word present; nullptr for none
  bool Force = false;                   // whether Force is present (alone it is no action)
};

TActionChoice ChooseAction(const Quennick::TParamList& list);

// The parameter error box's text, which names the words: "Wrong parameters given (Logout,
// ShutDown, Restart, [Force])".
std::string ParameterErrorText();

}  // namespace Marrowdene
