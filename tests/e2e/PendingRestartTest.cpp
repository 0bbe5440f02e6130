// IfNotPending=Skip and MinUptime= under Wine: the pending-restart signs made with `reg add` in the
// prefix's registry, and the run asking or not asking accordingly, as the relay trace shows it; the
// 64-bit view; the uptime guard; the dry run; the invalid values; and a run without the entries,
// which reads neither the registry nor the uptime. These tests change the prefix's registry, so
// CTest runs them one at a time (RESOURCE_LOCK); no other test reads these keys, as only a run with
// IfNotPending=Skip does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PendingRule.h"
#include "app/event/RunEvent.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

namespace Insertion = Marrowdene::Insertion;
constexpr unsigned long HkeyLocalMachine = 0x80000002;
constexpr unsigned long QueryValueIn64BitView = 0x0001 | 0x0100;  // KEY_QUERY_VALUE|KEY_WOW64_64KEY

const std::string Hklm = "HKLM\\";

// Runs `reg` in the session; the 64-bit or the 32-bit view of the registry.
std::string Reg(const std::string& arguments, const char* view = "/reg:64") {
  return Capture("wine reg " + arguments + " " + view + " /f 2>&1");
}

// Where a sign is made: a key under HKLM, with a value in it where ValueName is given.
struct TSignPlace {
  std::string Key;
  std::string ValueName;
  const char* View = "/reg:64";
};

// A key or value made for one test, and removed again when it ends.
class TSign {
 public:
  explicit TSign(TSignPlace place) : key_(std::move(place.Key)), view_(place.View) {
    Reg("add " + ShellQuoted(Hklm + key_) +
            (place.ValueName.empty() ? "" : " /v " + ShellQuoted(place.ValueName)),
        view_);
  }
  TSign(const TSign&) = delete;
  TSign& operator=(const TSign&) = delete;
  ~TSign() { Reg("delete " + ShellQuoted(Hklm + key_), view_); }

 private:
  std::string key_;
  const char* view_;
};

// The name the machine takes at its next start, set for one test and set back.
class TRename {
 public:
  TRename() {
    const std::string shown = Capture("wine reg query " + ShellQuoted(Hklm + NextName()) +
                                      " /v ComputerName 2>/dev/null");
    const std::size_t at = shown.find("REG_SZ");
    EXPECT_NE(at, std::string::npos) << shown;
    if (at != std::string::npos) {
      original_ = Lines(shown.substr(at + 6)).front();
      original_.erase(0, original_.find_first_not_of(' '));
    }
    Set(original_ + "NEW");
  }
  TRename(const TRename&) = delete;
  TRename& operator=(const TRename&) = delete;
  ~TRename() { Set(original_); }

 private:
  static std::string NextName() { return std::string(Marrowdene::ComputerNameKey); }
  static void Set(const std::string& name) {
    Reg("add " + ShellQuoted(Hklm + NextName()) + " /v ComputerName /d " + ShellQuoted(name));
  }
  std::string original_;
};

// The program's own calls to these functions, which only the new entries make: those of the thread
// that set the DLL search order, the program's first step. The launcher and Wine's own DLLs read
// the registry and the tick count too.
std::vector<RelayCall> ProgramCallsTo(const RunResult& run,
                                      const std::vector<std::string_view>& functions) {
  const std::vector<RelayCall> all = ParseRelayTrace(run.debugOutput);
  std::string program;
  for (const RelayCall& call : all) {
    if (call.function == "KERNEL32.SetDefaultDllDirectories") program = call.thread;
  }
  EXPECT_FALSE(program.empty()) << "the program's thread";
  std::vector<RelayCall> found;
  for (const RelayCall& call : all) {
    for (const std::string_view function : functions) {
      if (call.thread == program && call.function == function) found.push_back(call);
    }
  }
  return found;
}

std::vector<RelayCall> RegistryCalls(const RunResult& run) {
  return ProgramCallsTo(
      run, {"advapi32.RegOpenKeyExW", "advapi32.RegQueryInfoKeyW", "advapi32.RegQueryValueExW"});
}
std::vector<RelayCall> UptimeCalls(const RunResult& run) {
  return ProgramCallsTo(run, {"KERNEL32.GetTickCount64"});
}

// Every key is opened under HKEY_LOCAL_MACHINE, to be read, in the 64-bit view.
void ExpectEachKeyOpenedIn64BitView(const RunResult& run) {
  int opened = 0;
  for (const RelayCall& call : RegistryCalls(run)) {
    if (call.function != "advapi32.RegOpenKeyExW") continue;
    ++opened;
    EXPECT_EQ(Dword(call.arguments.at(0)), HkeyLocalMachine) << call.Text(1);
    EXPECT_EQ(Dword(call.arguments.at(3)), QueryValueIn64BitView) << call.Text(1);
  }
  EXPECT_GE(opened, 5) << "the two keys, the two names, Netlogon";
}

RunResult RunPending(const std::string& arguments, bool hidden = true) {
  return RunMarrowdene(
      {.commandLine = MarrowdeneCommandLine(arguments), .hiddenWindowStation = hidden});
}

// The date in UTC, as the event gives it ("2026-12-17").
std::string Today() { return Lines(Capture("date -u +%F")).front(); }

// The sign as %17 names it, with its answer.
std::string Said(const RunResult& run) {
  return run.events.empty() ? "no event" : run.events[0].strings.at(Insertion::RestartCheck);
}

class PendingRestart : public testing::Test {
 protected:
  // Whatever an earlier run of a test left behind.
  static void SetUpTestSuite() {
    for (const std::string_view key : {Marrowdene::ServicingKey, Marrowdene::WindowsUpdateKey}) {
      Reg("delete " + ShellQuoted(Hklm + std::string(key)));
      Reg("delete " + ShellQuoted(Hklm + std::string(key)), "/reg:32");
    }
    Reg("delete " + ShellQuoted(Hklm + std::string(Marrowdene::NetlogonKey)));
  }
};

TEST_F(PendingRestart, NoSignAsksNothingAndEndsWithZero) {
  const RunResult run = RunPending("Restart IfNotPending=Skip MinUptime=0");
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(RequestOrBox(run), NeitherRequestNorBox);
  EXPECT_TRUE(run.sessionRequests.empty());
  ExpectEachKeyOpenedIn64BitView(run);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::NotPendingEvent);
  EXPECT_EQ(run.events[0].type, 4u) << "information: not needed, as asked";
  const std::string said = Said(run);
  EXPECT_NE(said.find("servicing: not pending"), std::string::npos) << said;
  EXPECT_NE(said.find("Windows Update: not pending"), std::string::npos) << said;
  EXPECT_NE(said.find("new computer name: not pending"), std::string::npos) << said;
  EXPECT_NE(said.find("domain join: not pending"), std::string::npos) << said;
  EXPECT_TRUE(said.starts_with("uptime ")) << said;
}

// Each sign alone makes the run go on exactly as without the option, and the event names it with
// the time its key was written.
struct SignCase {
  const char* name;
  std::string key;  // made under HKLM; empty: the computer name is changed instead
  std::string value;
  std::string said;  // what %17 says of it
};

const SignCase signCases[] = {
    {"Servicing", std::string(Marrowdene::ServicingKey), "", "servicing: pending since "},
    {"WindowsUpdate", std::string(Marrowdene::WindowsUpdateKey), "",
     "Windows Update: pending since "},
    {"JoinDomain", std::string(Marrowdene::NetlogonKey), "JoinDomain",
     "domain join: pending since "},
    {"AvoidSpnSet", std::string(Marrowdene::NetlogonKey), "AvoidSpnSet",
     "domain join: pending since "},
    {"NewComputerName", "", "", "new computer name: pending since "},
};

class PendingSign : public PendingRestart, public testing::WithParamInterface<SignCase> {};

TEST_P(PendingSign, LetsTheRestartGoOn) {
  const SignCase& row = GetParam();
  std::optional<TSign> sign;
  std::optional<TRename> rename;
  if (row.key.empty()) {
    rename.emplace();
  } else {
    sign.emplace(TSignPlace{.Key = row.key, .ValueName = row.value});
  }
  const std::string before = Today();
  const RunResult run = RunPending("Restart IfNotPending=Skip MinUptime=0", false);
  const std::string after = Today();
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(RequestOrBox(run), "ExitWindowsEx flags 2");
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::RestartAcceptedEvent);
  // The key was written just now.
  EXPECT_TRUE(Said(run).find(row.said + before) != std::string::npos ||
              Said(run).find(row.said + after) != std::string::npos)
      << Said(run);
}

INSTANTIATE_TEST_SUITE_P(Signs, PendingSign, testing::ValuesIn(signCases), RowName{});

// The signs are read in the 64-bit view: one that a 32-bit program would see in WOW6432Node is no
// sign, and one in the 64-bit view is.
TEST_F(PendingRestart, ReadsThe64BitView) {
  {
    const TSign onlyIn32BitView({.Key = std::string(Marrowdene::ServicingKey), .View = "/reg:32"});
    const RunResult run = RunPending("Restart IfNotPending=Skip MinUptime=0");
    EXPECT_EQ(RequestOrBox(run), NeitherRequestNorBox) << Said(run);
    EXPECT_EQ(run.exitCode, 0u);
  }
  const TSign in64BitView({.Key = std::string(Marrowdene::WindowsUpdateKey)});
  const RunResult run = RunPending("ShutDown IfNotPending=Skip MinUptime=0");
  EXPECT_EQ(RequestOrBox(run), "InitiateSystemShutdownExW force 0 reboot 0") << Said(run);
}

// The uptime comes first: a machine up for less than the minimum is asked nothing, whatever the
// signs say, and they are not read; MinUptime= alone reads no registry.
TEST_F(PendingRestart, TheUptimeGuardComesFirst) {
  const TSign pending({.Key = std::string(Marrowdene::ServicingKey)});
  for (const char* arguments :
       {"Restart IfNotPending=Skip MinUptime=315360000", "ShutDown MinUptime=315360000"}) {
    const RunResult run = RunPending(arguments);
    EXPECT_EQ(run.exitCode, 0u) << arguments;
    EXPECT_EQ(RequestOrBox(run), NeitherRequestNorBox) << arguments;
    EXPECT_EQ(UptimeCalls(run).size(), 1u) << arguments;
    EXPECT_TRUE(RegistryCalls(run).empty()) << arguments;
    ASSERT_EQ(run.events.size(), 1u) << arguments;
    EXPECT_EQ(run.events[0].id, Marrowdene::UptimeTooShortEvent) << arguments;
    EXPECT_NE(Said(run).find(", minimum 315360000 s"), std::string::npos) << Said(run);
  }
  // Up long enough for a minimum of 0: the sign decides.
  const RunResult run = RunPending("Restart IfNotPending=Skip MinUptime=0");
  EXPECT_EQ(RequestOrBox(run), "InitiateSystemShutdownExW force 0 reboot 1") << Said(run);
}

// The default hour with IfNotPending=Skip, on record whichever way the run went.
TEST_F(PendingRestart, IfNotPendingAloneHasAnHourForMinimum) {
  const RunResult run = RunPending("WhatIf Restart IfNotPending=Skip");
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_NE(Said(run).find(", minimum 3600 s"), std::string::npos) << Said(run);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Options), "IfNotPending=Skip; WhatIf");
}

// A dry run reads and reports all the checks, changes and asks nothing, and ends as a real run
// would: here the uptime decides, yet the signs are read and the pending one is named.
TEST_F(PendingRestart, ADryRunReadsAndReportsAll) {
  const TSign pending({.Key = std::string(Marrowdene::WindowsUpdateKey)});
  const RunResult run = RunPending("WhatIf Restart IfNotPending=Skip MinUptime=315360000");
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(RequestOrBox(run), NeitherRequestNorBox);
  ASSERT_EQ(run.calls.size(), 1u) << "the setting only; then: " << run.calls.back().function;
  ExpectSettingAsked(run.calls);
  EXPECT_EQ(UptimeCalls(run).size(), 1u);
  ExpectEachKeyOpenedIn64BitView(run);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::DryRunEvent);
  EXPECT_NE(Said(run).find("Windows Update: pending since 20"), std::string::npos) << Said(run);
}

// A value that cannot be used reads neither the uptime nor the registry.
struct InvalidCase {
  const char* name;
  const char* arguments;
  const char* entry;
};

const InvalidCase invalidCases[] = {
    {"IfNotPendingUnknown", "Restart IfNotPending=Always", "IfNotPending=Always"},
    {"IfNotPendingWithLogout", "Logout IfNotPending=Skip", "IfNotPending=Skip"},
    {"MinUptimeInHours", "ShutDown MinUptime=1h", "MinUptime=1h"},
    {"MinUptimeOverTenYears", "Restart MinUptime=315360001", "MinUptime=315360001"},
    {"MinUptimeWithLogout", "Logout MinUptime=0", "MinUptime=0"},
};

class PendingInvalid : public PendingRestart, public testing::WithParamInterface<InvalidCase> {};

TEST_P(PendingInvalid, ReadsNothingAndEndsWith87) {
  const InvalidCase& row = GetParam();
  const RunResult run = RunPending(row.arguments);
  EXPECT_EQ(run.exitCode, 87u);
  EXPECT_EQ(RequestOrBox(run), NeitherRequestNorBox);
  EXPECT_TRUE(UptimeCalls(run).empty());
  EXPECT_TRUE(RegistryCalls(run).empty());
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent);
  EXPECT_TRUE(run.events[0]
                  .strings.at(Insertion::Invalid)
                  .starts_with(std::string("\"") + row.entry + "\""))
      << run.events[0].strings.at(Insertion::Invalid);
}

INSTANTIATE_TEST_SUITE_P(Values, PendingInvalid, testing::ValuesIn(invalidCases), RowName{});

// Without the new entries a run makes exactly today's calls: no registry, no uptime, even with a
// sign pending.
TEST_F(PendingRestart, ARunWithoutTheEntriesReadsNeither) {
  const TSign pending({.Key = std::string(Marrowdene::ServicingKey)});
  for (const char* arguments : {"Restart", "ShutDown IfSignedIn=Skip", "WhatIf Restart"}) {
    const RunResult run = RunPending(arguments);
    EXPECT_TRUE(UptimeCalls(run).empty()) << arguments;
    EXPECT_TRUE(RegistryCalls(run).empty()) << arguments;
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(Said(run), "not checked") << arguments;
  }
}

}  // namespace
}  // namespace EndToEnd
