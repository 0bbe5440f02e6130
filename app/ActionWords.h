#pragma once

// The words Marrowdene acts on, in the one order it tests them, and the choice of action that
// the parameter list makes: the first action word present wins, wherever its entry came from, and
// Force only qualifies it. The form, the error box's text and the run's event all read this table.

#include <array>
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

inline constexpr std::string_view ForceWord = "Force";

struct TActionChoice {
  const TActionWord* Action = nullptr;  // the first action word present; nullptr for none
  bool Force = false;                   // whether Force is present (alone it is no action)
};

TActionChoice ChooseAction(const Quennick::TParamList& list);

// The parameter error box's text, which names the words: "Wrong parameters given (Logout,
// ShutDown, Restart, [Force])".
std::string ParameterErrorText();

}  // namespace Marrowdene
