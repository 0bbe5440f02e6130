// Which request the options ask for: the call that must be made, and what it carries.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/RequestChoice.h"
#include "tests/support/RowName.h"

namespace {

using Quennick::TSessionEnd;

std::string Summary(const Quennick::TRequestOptions& request) {
  char reason[16];
  std::snprintf(reason, sizeof reason, "%08lx", request.Reason);
  return std::string(request.NeedsSystemShutdown() ? "InitiateSystemShutdownEx" : "either call") +
         " message " + (request.Message ? "[" + *request.Message + "]" : "NULL") + " timeout " +
         std::to_string(request.Timeout) + " reason " + reason;
}

struct ChoiceCase {
  const char* name;
  TSessionEnd end;
  unsigned long delay;
  std::string message;
  unsigned long reason;
  std::string expected;
};

class RequestChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(RequestChoice, AsksForTheCallTheOptionsNeed) {
  const ChoiceCase& row = GetParam();
  Marrowdene::TRunOptions options;
  options.Delay = row.delay;
  options.Message = row.message;
  options.Reason = row.reason;
  EXPECT_EQ(Summary(Marrowdene::RequestOptionsFor(row.end, options)), row.expected);
}

constexpr unsigned long Today = Quennick::PlannedOtherReason;

const ChoiceCase choiceCases[] = {
    // No new option: the request as today, whichever call the caller gets.
    {"ShutDownAsToday", TSessionEnd::ShutDown, 0, "", Today,
     "either call message NULL timeout 0 reason 80000000"},
    {"RestartAsToday", TSessionEnd::Restart, 0, "", Today,
     "either call message NULL timeout 0 reason 80000000"},
    {"LogoffAsToday", TSessionEnd::LogOff, 0, "", Today,
     "either call message NULL timeout 0 reason 80000000"},
    // A reason alone changes the reason of whichever call is made, never the call.
    {"ReasonAloneKeepsTheCall", TSessionEnd::Restart, 0, "", 0x80040001,
     "either call message NULL timeout 0 reason 80040001"},
    {"ReasonOfALogoff", TSessionEnd::LogOff, 0, "", 0x00020011,
     "either call message NULL timeout 0 reason 00020011"},
    // A delay: the countdown that Windows holds, without a message.
    {"DelayRestart", TSessionEnd::Restart, 600, "", Today,
     "InitiateSystemShutdownEx message NULL timeout 600 reason 80000000"},
    {"DelayShutDown", TSessionEnd::ShutDown, 1, "", 0x40010002,
     "InitiateSystemShutdownEx message NULL timeout 1 reason 40010002"},
    // A message without a delay still goes to the record: timeout 0.
    {"MessageWithoutDelay", TSessionEnd::ShutDown, 0, "Bye", Today,
     "InitiateSystemShutdownEx message [Bye] timeout 0 reason 80000000"},
    {"DelayAndMessage", TSessionEnd::Restart, 600, "Save your work", 0x80040001,
     "InitiateSystemShutdownEx message [Save your work] timeout 600 reason 80040001"},
};

INSTANTIATE_TEST_SUITE_P(Table, RequestChoice, testing::ValuesIn(choiceCases), RowName());

}  // namespace
