// Runs that no one watches, as from a service or from a task that runs whether or not the user is
// logged on: no box may wait for an answer that never comes, and a box the system could not show
// is never reported as an answered one.

#include <gtest/gtest.h>

#include "WineRun.h"

namespace EndToEnd {
namespace {

constexpr unsigned long ErrorInvalidParameter = 87;
constexpr unsigned long ErrorInvalidWindowHandle = 1400;  // Wine's reason when it has no display

TEST(HiddenWindowStation, EndsAtOnceWithoutABox) {
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("Force"), .hiddenWindowStation = true});
  EXPECT_TRUE(run.calls.empty()) << "no box, no privilege, no request; first call: "
                                 << (run.calls.empty() ? "" : run.calls.front().function);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_TRUE(run.windows.empty());
  EXPECT_EQ(run.exitCode, ErrorInvalidParameter);
}

TEST(HiddenWindowStation, StillMakesTheRequest) {
  const RunResult run = RunMarrowdene(
      {.commandLine = MarrowdeneCommandLine("ShutDown"), .hiddenWindowStation = true});
  ASSERT_FALSE(run.calls.empty());
  EXPECT_EQ(run.calls.back().function, "user32.ExitWindowsEx");
  EXPECT_EQ(run.calls.back().arguments.at(0), "00000001");
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(BoxTheSystemCannotShow, EndsWithTheSystemsErrorCodeNotAsAnswered) {
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("Force"), .noScreen = true});
  ASSERT_EQ(run.calls.size(), 1u);
  EXPECT_EQ(run.calls[0].function, "user32.MessageBoxA");
  EXPECT_EQ(run.calls[0].result, "ffffffff") << "Wine's value for a box it could not show";
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.exitCode, ErrorInvalidWindowHandle);
}

}  // namespace
}  // namespace EndToEnd
