// The stack protector's two rules: a broken canary ends the process at once on every Windows, by a
// fast fail where the system has it and by terminating the process with the same code where it
// does not; and a canary's low byte is always zero.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/startup/FailFast.h"
#include "platform/startup/StackCanary.h"
#include "tests/support/RowName.h"

namespace Platform {
namespace {

class TRecordedFailFast final : public TFailFastSystem {
 public:
  explicit TRecordedFailFast(bool available) : available_(available) {}
  std::vector<std::string> calls;

  bool FastFailAvailable() override { return available_; }
  void RaiseFastFail() override { calls.emplace_back("RaiseFastFail"); }
  void TerminateThisProcess(unsigned long exitCode) override {
    calls.push_back("TerminateThisProcess " + std::to_string(exitCode));
  }

 private:
  bool available_;
};

struct FailFastCase {
  const char* name;
  bool fastFailAvailable;
  std::vector<std::string> calls;

  friend void PrintTo(const FailFastCase& row, std::ostream* out) { *out << row.name; }
};

// 3221226505 is 0xC0000409, STATUS_STACK_BUFFER_OVERRUN: what a fast fail would have ended with.
const FailFastCase failFastCases[] = {
    {"Windows8AndLaterFailFast", true, {"RaiseFastFail"}},
    // The instruction would be an access violation there, running every exception handler.
    {"Windows7IsTerminatedWithTheSameCode", false, {"TerminateThisProcess 3221226505"}},
};

class FailFastCases : public testing::TestWithParam<FailFastCase> {};

TEST_P(FailFastCases, EndTheProcessOneWayOnly) {
  TRecordedFailFast system(GetParam().fastFailAvailable);
  FailFast(system);
  EXPECT_EQ(system.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailFastCases, testing::ValuesIn(failFastCases), RowName{});

struct CanaryCase {
  const char* name;
  std::uintptr_t random;
  std::uintptr_t canary;

  friend void PrintTo(const CanaryCase& row, std::ostream* out) { *out << row.name; }
};

const CanaryCase canaryCases[] = {
    {"LowByteCleared", 0x0123456789ABCDEFU, 0x0123456789ABCD00U},
    {"LowByteAlreadyZero", 0x8000000000000100U, 0x8000000000000100U},
    {"NothingLeftKeepsTheUnseededOne", 0xFFU, UnseededCanary},
    {"ZeroKeepsTheUnseededOne", 0, UnseededCanary},
};

class Canaries : public testing::TestWithParam<CanaryCase> {};

TEST_P(Canaries, HaveALowByteOfZero) {
  const std::uintptr_t canary = SeededCanary(GetParam().random);
  EXPECT_EQ(canary, GetParam().canary);
  EXPECT_EQ(canary & 0xFFU, 0U) << "a string copy could write it back";
}

INSTANTIATE_TEST_SUITE_P(Cases, Canaries, testing::ValuesIn(canaryCases), RowName{});

}  // namespace
}  // namespace Platform
