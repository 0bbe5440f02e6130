// When the program's one message box is shown, and what the program learns of it: no box where no
// one can see it, and a box the system failed to show is never taken for an answered one.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "MessageBoxRule.h"

namespace {

using Frame::TMessageBoxFate;

constexpr int IdOk = 1;
constexpr unsigned long ErrorInvalidWindowHandle = 1400;

struct BoxCase {
  const char* name;
  std::optional<bool> someoneCanSee;
  int showResult;  // what the system's box call returns, if it is made
  unsigned long lastError;
  bool shown;
  TMessageBoxFate fate;
  int button;
  unsigned long error;
};

// Answers as the row says the system would.
class TFakeSystem final : public Frame::TMessageBoxSystem {
 public:
  explicit TFakeSystem(const BoxCase& row) : row_(row) {}

  std::optional<bool> SomeoneCanSee() override { return row_.someoneCanSee; }
  int Show(const char*, const char*, unsigned) override {
    ++shown;
    return row_.showResult;
  }
  unsigned long LastError() override { return row_.lastError; }

  int shown = 0;

 private:
  const BoxCase& row_;
};

const BoxCase boxCases[] = {
    {"SeenShowsTheBox", true, IdOk, 0, true, TMessageBoxFate::Answered, IdOk, 0},
    {"UnseenShowsNoBox", false, IdOk, 0, false, TMessageBoxFate::NoOneToSee, 0, 0},
    {"UnknownStillShowsTheBox", std::nullopt, IdOk, 0, true, TMessageBoxFate::Answered, IdOk, 0},
    {"FailureAsWindowsReportsIt", true, 0, ErrorInvalidWindowHandle, true,
     TMessageBoxFate::NotShown, 0, ErrorInvalidWindowHandle},
    {"FailureAsWineReportsIt", true, -1, ErrorInvalidWindowHandle, true, TMessageBoxFate::NotShown,
     0, ErrorInvalidWindowHandle},
    {"FailureWithoutAReasonIsStillAnError", std::nullopt, 0, 0, true, TMessageBoxFate::NotShown, 0,
     1},
};

void PrintTo(const BoxCase& row, std::ostream* out) { *out << row.name; }

class MessageBoxRule : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxRule, ShowsTheBoxOnlyWhereSeenAndTellsWhatBecameOfIt) {
  const BoxCase& row = GetParam();
  TFakeSystem system(row);

  const Frame::TMessageBoxResult result = Frame::ShowMessageBox(system, "text", "caption", 0);

  EXPECT_EQ(system.shown, row.shown ? 1 : 0);
  EXPECT_EQ(result.Fate, row.fate);
  EXPECT_EQ(result.Button, row.button);
  EXPECT_EQ(result.Error, row.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxRule, testing::ValuesIn(boxCases),
                         [](const testing::TestParamInfo<BoxCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
