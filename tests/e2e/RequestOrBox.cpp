/*
 * Reduces a run to one line of words and compares it with the line its flags call for. The seen
 * and the expected words come from the same two builders, so a change of wording reaches both.
 * Requests are listed before boxes, whatever their order in time.
 */
#include "tests/e2e/RequestOrBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/PrivilegeSteps.h"

namespace EndToEnd {
namespace {

// These match the Windows flags EWX_REBOOT and EWX_FORCE.
constexpr unsigned ExitWindowsReboot = 2, ExitWindowsForce = 4;

std::string ExitWindowsRequest(unsigned long flags) {
  return "ExitWindowsEx flags " + std::to_string(flags);
}

std::string MachineShutdownRequest(unsigned long force, unsigned long reboot) {
  return "InitiateSystemShutdownExW force " + std::to_string(force) + " reboot " +
         std::to_string(reboot);
}

}  // namespace

std::string RequestOrBox(const RunResult& run) {
  std::vector<std::string> seen;
  for (const RelayCall& call : run.calls) {
    if (call.function == "user32.ExitWindowsEx") {
      seen.push_back(ExitWindowsRequest(Dword(call.arguments.at(0))));
    } else if (call.function == "advapi32.InitiateSystemShutdownExW") {
      // Arguments 3 and 4 are the force and reboot switches, after machine, message and timeout.
      seen.push_back(
          MachineShutdownRequest(Dword(call.arguments.at(3)), Dword(call.arguments.at(4))));
    }
  }
  for (const std::string& box : run.boxes) seen.push_back("box " + box);
  if (seen.empty()) return NeitherRequestNorBox;
  std::string words = seen[0];
  for (std::size_t i = 1; i < seen.size(); ++i) words += "; " + seen[i];
  return words;
}

std::string ExpectedOnTheScreen(std::optional<unsigned> exitWindowsFlags) {
  // Flags of 0 still mean a request; only an empty optional means the box.
  return exitWindowsFlags ? ExitWindowsRequest(*exitWindowsFlags) : ParameterErrorBox;
}

std::string ExpectedWhereNoOneSees(std::optional<unsigned> exitWindowsFlags) {
  if (!exitWindowsFlags) return NeitherRequestNorBox;
  // Flags 6 give force 1 reboot 1, flags 5 give force 1 reboot 0.
  return MachineShutdownRequest((*exitWindowsFlags & ExitWindowsForce) != 0 ? 1 : 0,
                                (*exitWindowsFlags & ExitWindowsReboot) != 0 ? 1 : 0);
}

void ExpectRequestOrBox(const RunResult& run, std::optional<unsigned> exitWindowsFlags) {
  EXPECT_EQ(RequestOrBox(run), ExpectedOnTheScreen(exitWindowsFlags));
  EXPECT_EQ(run.exitCode, exitWindowsFlags ? 0u : 87u);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(run.windows.empty()) << "the program showed a window: " << run.windows.front();
}

}  // namespace EndToEnd
