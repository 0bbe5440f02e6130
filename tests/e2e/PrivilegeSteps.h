#pragma once

// What the relay trace shows of a run's first steps, shared by the tables of interactive and
// unattended runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/RelayTrace.h"

namespace EndToEnd {

// A 32-bit argument as the relay trace prints it. On x86-64 the trace shows whole registers, and
// the upper half of one that carries a 32-bit value (a BOOL, a DWORD) is left over from before.
inline unsigned long Dword(const std::string& argument) {
  return static_cast<unsigned long>(std::stoull(argument, nullptr, 16) & 0xffffffffULL);
}

// The run's setting is asked once, before any other call into advapi32 or user32: the process's
// token is opened to be read (TOKEN_QUERY) for its logon SID, never to be changed.
inline void ExpectSettingAsked(const std::vector<RelayCall>& calls) {
  ASSERT_GE(calls.size(), 1u);
  EXPECT_EQ(calls[0].function, "advapi32.OpenProcessToken");
  EXPECT_EQ(calls[0].arguments.at(0), "ffffffffffffffff") << "the current process";
  EXPECT_EQ(Dword(calls[0].arguments.at(1)), 0x8u) << "TOKEN_QUERY alone";
  EXPECT_EQ(calls[0].result, "00000001");
}

// After the setting, the shutdown privilege is enabled in its steps, in order. Of the four, the
// first (GetCurrentProcess) is not traced; the other three are the next three traced calls.
inline void ExpectSettingThenPrivilegeSteps(const std::vector<RelayCall>& calls) {
  ExpectSettingAsked(calls);
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[1].function, "advapi32.OpenProcessToken");
  EXPECT_EQ(calls[1].arguments.at(0), "ffffffffffffffff") << "the current process";
  EXPECT_EQ(Dword(calls[1].arguments.at(1)), 0x28u) << "TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY";
  EXPECT_EQ(calls[2].function, "advapi32.LookupPrivilegeValueA");
  EXPECT_EQ(calls[2].arguments.at(0), "00000000") << "the local system";
  EXPECT_EQ(calls[2].Text(1), "SeShutDownPrivilege");
  EXPECT_EQ(calls[3].function, "advapi32.AdjustTokenPrivileges");
  EXPECT_NE(calls[3].arguments.at(0), "00000000") << "the opened token";
  EXPECT_EQ(Dword(calls[3].arguments.at(1)), 0u) << "not disabling all";
  EXPECT_EQ(Dword(calls[3].arguments.at(3)), 0u) << "buffer length 0";
  EXPECT_EQ(calls[3].arguments.at(4), "00000000") << "no previous-state buffer";
  EXPECT_NE(calls[3].arguments.at(5), "00000000") << "a returned-length variable";
  EXPECT_EQ(calls[3].result, "00000001");
}

}  // namespace EndToEnd
