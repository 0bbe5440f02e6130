// What reaches the access token: after Quennick's EnableShutdownPrivilege the process holds
// SeShutdownPrivilege enabled. The relay trace shows only a pointer to the privilege record, so a
// record with the wrong identifier or attributes would pass every trace check; the token tells.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

constexpr unsigned long PrivilegeEnabled = 0x2;  // SE_PRIVILEGE_ENABLED

// The attributes the probe printed on its line `when`, or nullopt if it printed none.
std::optional<unsigned long> Attributes(const std::string& output, const std::string& when) {
  const std::size_t at = output.find(when + " ");
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + when.size() + 1;
  const std::string value = output.substr(start, output.find_first_of("\r\n", start) - start);
  if (value.starts_with("absent") || value.starts_with("unreadable")) return std::nullopt;
  return std::stoul(value, nullptr, 16);
}

TEST(ShutdownPrivilege, IsEnabledInTheProcessToken) {
  const auto probe =
      std::filesystem::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/PrivilegeProbe.exe";
  const std::string output = Capture("WINEDEBUG=-all wine " + ShellQuoted(probe.string()));

  const std::optional<unsigned long> before = Attributes(output, "before");
  const std::optional<unsigned long> after = Attributes(output, "after");
  ASSERT_TRUE(before && after) << "the token holds the privilege: " << output;
  EXPECT_EQ(*before & PrivilegeEnabled, 0u) << "disabled to begin with, so the call shows";
  EXPECT_EQ(*after & PrivilegeEnabled, PrivilegeEnabled) << output;
}

}  // namespace
}  // namespace EndToEnd
