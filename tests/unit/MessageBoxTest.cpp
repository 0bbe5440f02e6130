// When the program's one message box is shown, and what the program learns of it: no box where no
// one can see it, and a box the system failed to show is never taken for an answered one, nor is
// the run's exit code after it.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/MessageBox.h"
#include "tests/support/RowName.h"

namespace {

using Platform::TMessageBoxFate;

constexpr int IdOk = 1;
constexpr unsigned long ErrorInvalidWindowHandle = 1400;
constexpr unsigned long ErrorInvalidParameter = 87;  // the program's own code after its box

struct BoxCase {
  const char* name;
  std::optional<bool> someoneCanSee;
  int showResult;  // what the system's box call returns, if it is made
  unsigned long lastError;
  bool shown;
  TMessageBoxFate fate;
  int button;
  unsigned long error;
  unsigned long exitCode;  // with ErrorInvalidParameter as the program's own code
};

// Answers as the row says the system would.
class TFakeSystem final : public Platform::TMessageBoxSystem {
 public:
  explicit TFakeSystem(const BoxCase& row) : row_(row) {}

  Platform::TMessageBoxAnswer Show(const char*, const char*, unsigned) override {
    ++shown;
    return {row_.showResult, row_.showResult > 0 ? 0 : row_.lastError};
  }

  int shown = 0;

 private:
  const BoxCase& row_;
};

const BoxCase boxCases[] = {
    {"SeenShowsTheBox", true, IdOk, 0, true, TMessageBoxFate::Answered, IdOk, 0,
     ErrorInvalidParameter},
    {"UnseenShowsNoBox", false, IdOk, 0, false, TMessageBoxFate::NoOneToSee, 0, 0,
     ErrorInvalidParameter},
    {"UnknownStillShowsTheBox", std::nullopt, IdOk, 0, true, TMessageBoxFate::Answered, IdOk, 0,
     ErrorInvalidParameter},
    {"FailureAsWindowsReportsIt", true, 0, ErrorInvalidWindowHandle, true,
     TMessageBoxFate::NotShown, 0, ErrorInvalidWindowHandle, ErrorInvalidWindowHandle},
    {"FailureAsWineReportsIt", true, -1, ErrorInvalidWindowHandle, true, TMessageBoxFate::NotShown,
     0, ErrorInvalidWindowHandle, ErrorInvalidWindowHandle},
    {"FailureWithoutAReasonIsStillAnError", std::nullopt, 0, 0, true, TMessageBoxFate::NotShown, 0,
     1, 1},
    // The system's reason may be the very code the program ends with after an answered box.
    {"FailureWithTheProgramsOwnCodeEndsWithAnother", true, 0, ErrorInvalidParameter, true,
     TMessageBoxFate::NotShown, 0, ErrorInvalidParameter, 1},
};

void PrintTo(const BoxCase& row, std::ostream* out) { *out << row.name; }

class MessageBoxRule : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxRule, ShowsTheBoxOnlyWhereSeenAndTellsWhatBecameOfIt) {
  const BoxCase& row = GetParam();
  TFakeSystem system(row);

  const Platform::TMessageBoxResult result =
      Platform::ShowMessageBox(system, row.someoneCanSee, "text", "caption", 0);

  EXPECT_EQ(system.shown, row.shown ? 1 : 0);
  EXPECT_EQ(result.Fate, row.fate);
  EXPECT_EQ(result.Button, row.button);
  EXPECT_EQ(result.Error, row.error);
  EXPECT_EQ(Platform::ExitCodeAfterBox(result, ErrorInvalidParameter), row.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxRule, testing::ValuesIn(boxCases), RowName{});

}  // namespace
