// Which action a parameter list asks for: the first action word present, in the order Logout,
// ShutDown, Restart, whatever the order of the entries; Force qualifies it and alone is none.

#include "app/ActionWords.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "tests/support/ParamListEntries.h"
#include "tests/support/RowName.h"

namespace {

using Quennick::TSessionEnd;

// Copying a row copies only the handle to its items. The item array itself lives as long as
// choiceCases, so the copies gtest makes stay valid.
struct ChoiceCase {
  const char* name;
  std::initializer_list<std::string_view> items;
  // Must be spelled as the program's table spells it, since the comparison is exact: "logout" in
  // the list still expects "Logout".
  const char* word;  // the action word chosen, "" for none
  bool force;
};

// An entry counts only as a whole, in any case: "Restart " with its trailing blank is no word. One
// item can hold several entries: "x # ShutDown # Force" gives x, ShutDown and Force, hence
// ShutDown with force.
const ChoiceCase choiceCases[] = {
    {"NothingIsNoAction", {}, "", false},
    {"LogoutInAnyCase", {"logout"}, "Logout", false},
    {"LogoutForced", {"Logout", "Force"}, "Logout", true},
    {"ShutDownBeforeRestart", {"Restart", "ShutDown"}, "ShutDown", false},
    {"LogoutBeforeEither", {"Restart", "SHUTDOWN", "Logout"}, "Logout", false},
    {"RestartAlone", {"restart", "FORCE"}, "Restart", true},
    {"ForceAloneIsNoAction", {"Force"}, "", true},
    {"LookAlikesAreNoWords", {"/Logout", "-logout", "Logout=1", "Restart ", "Force "}, "", false},
    {"WordInsideAnItemCutAtTheSeparator", {"x # ShutDown # Force"}, "ShutDown", true},
};

class ChooseAction : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseAction, TakesTheFirstActionWordInItsOrder) {
  const ChoiceCase& row = GetParam();
  const Marrowdene::TActionChoice choice = Marrowdene::ChooseAction(TestSupport::ListOf(row.items));
  // A null Action stands for no word and is compared as "", so {"Force"} passes with "" here and
  // true below.
  EXPECT_EQ(choice.Action == nullptr ? "" : choice.Action->Word, std::string_view(row.word));
  EXPECT_EQ(choice.Force, row.force);
}

INSTANTIATE_TEST_SUITE_P(Lists, ChooseAction, testing::ValuesIn(choiceCases), RowName());

TEST(ActionWords, EachWordAsksForItsOwnEnd) {
  // Stops the test here if the table has another size, before the fixed indexes below are used.
  ASSERT_EQ(Marrowdene::ActionWords.size(), 3u);
  EXPECT_EQ(Marrowdene::ActionWords[0].End, TSessionEnd::LogOff);
  EXPECT_EQ(Marrowdene::ActionWords[1].End, TSessionEnd::ShutDown);
  EXPECT_EQ(Marrowdene::ActionWords[2].End, TSessionEnd::Restart);
}

TEST(ActionWords, TheBoxNamesTheWordsInTheirOrder) {
  // Compared whole, so a word added, renamed or reordered in the text must be changed here too.
  EXPECT_EQ(Marrowdene::ParameterErrorText(),
            "Wrong parameters given (Logout, ShutDown, Restart, [Force])");
}

}  // namespace
