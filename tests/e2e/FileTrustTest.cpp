// An elevated run reads a parameter file only where an administrator or the caller could alone
// have written it. Under Wine every run is elevated and its user owns every file, and the file's
// DACL comes from its Unix mode: 0644 grants Everyone reading, `chmod o+w` writing too. A file
// that others may write, or that has a second hard link, is not read: the run asks nothing, shows
// no box, ends with ERROR_INVALID_OWNER and writes an error event that names the file, the SID
// and the access mask; a dry run says the same.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/event/RunEvent.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/RelayTrace.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"
#include "tests/support/SddlFacts.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;
namespace Insertion = Marrowdene::Insertion;

constexpr unsigned ErrorEvent = 1;
constexpr unsigned WarningEvent = 2;

struct TrustCase {
  const char* name;
  fs::perms mode;
  bool secondLink;
  const char* arguments;
  unsigned long exitCode;
  unsigned long eventId;
  unsigned eventType;
  const char* why;  // in %6 and %16; nullptr: the file is read
};

constexpr fs::perms ReadableByAll =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms WritableByAll = ReadableByAll | fs::perms::others_write;

const TrustCase trustCases[] = {
    {"ReadableByAllIsRead", ReadableByAll, false, "Restart", 0, Marrowdene::RestartAcceptedEvent, 4,
     nullptr},
    {"WritableByAllAsksNothing", WritableByAll, false, "Restart", 1307,
     Marrowdene::ParamFileRefusedEvent, ErrorEvent,
     "S-1-1-0 may write it (access mask 0x001301FF)"},
    {"WritableByAllDryRunSaysTheSame", WritableByAll, false, "Restart WhatIf", 1307,
     Marrowdene::DryRunEvent, WarningEvent, "S-1-1-0 may write it (access mask 0x001301FF)"},
    {"SecondHardLinkAsksNothing", ReadableByAll, true, "Restart", 1307,
     Marrowdene::ParamFileRefusedEvent, ErrorEvent, "it has 2 hard links"},
};

class ParamFileTrust : public testing::TestWithParam<TrustCase> {};

TEST_P(ParamFileTrust, OnlyAFileNoOneElseCouldWriteSteersTheRun) {
  const TrustCase& row = GetParam();
  ProgramFolder folder;
  folder.PutProgram();
  folder.PutFile("{dir}\\AllProg.PAR", "Force\r\n");
  const fs::path file = LinuxPath(folder.Resolved("{dir}\\AllProg.PAR"));
  fs::permissions(file, row.mode);
  if (row.secondLink) fs::create_hard_link(file, file.parent_path() / "Other.PAR");

  const RunResult run = RunMarrowdene({.commandLine = folder.CommandLine(row.arguments)});

  EXPECT_EQ(run.exitCode, row.exitCode);
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, row.eventId);
  EXPECT_EQ(run.events[0].type, row.eventType);
  const std::string& files = run.events[0].strings.at(Insertion::Files);
  const std::string& warnings = run.events[0].strings.at(Insertion::Warnings);
  if (row.why == nullptr) {
    ExpectRequestOrBox(run, 6);  // EWX_REBOOT | EWX_FORCE: the file's Force was read
    EXPECT_NE(files.find("AllProg.PAR: read, 1 entry"), std::string::npos) << files;
    EXPECT_EQ(warnings, "none");
    return;
  }
  // The setting is read, and then nothing: no privilege, no request, no box.
  ASSERT_EQ(run.calls.size(), 1u) << "the setting only; then: " << run.calls.back().function;
  ExpectSettingAsked(run.calls);
  EXPECT_EQ(RequestOrBox(run), NeitherRequestNorBox);
  EXPECT_NE(files.find(std::string("AllProg.PAR: refused, not read: ") + row.why),
            std::string::npos)
      << files;
  EXPECT_NE(warnings.find(std::string("AllProg.PAR was not read: ") + row.why), std::string::npos)
      << warnings;
}

INSTANTIATE_TEST_SUITE_P(Files, ParamFileTrust, testing::ValuesIn(trustCases), RowName{});

// The facts as the helper prints them: "O:SID D:(A;IO;0x1F01FF;SID)..." or "D:NULL".
std::string Printed(const Platform::TFileSecurity& security) {
  std::string line = "O:" + security.Owner + " D:";
  if (!security.Dacl) return line + "NULL";
  for (const Platform::TAccessEntry& entry : *security.Dacl) {
    const char kind = entry.Kind == Platform::TAceKind::Allow  ? 'A'
                      : entry.Kind == Platform::TAceKind::Deny ? 'D'
                                                               : 'X';
    char mask[16];
    std::snprintf(mask, sizeof mask, "0x%lX", entry.Mask);
    line += std::string("(") + kind + ";" + (entry.InheritOnly ? "IO" : "-") + ";" + mask + ";" +
            entry.Sid + ")";
  }
  return line;
}

// The Windows adapter reads a descriptor's owner and DACL into the facts the rule judges, as the
// native tests write them from the same SDDL: each SID in its string form, allow and deny entries,
// the inherit-only flag, the mask as it stands (generic rights unmapped), an empty DACL as one that
// lets no one in. (Wine's SDDL conversion makes "D:NO_ACCESS_CONTROL" an empty DACL rather than a
// NULL one, so the NULL DACL is tried natively only.)
TEST(FileSecurityFacts, AreWhatTheDescriptorHolds) {
  const std::vector<std::string> descriptors = {
      "O:BAD:(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)",
      "O:S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464D:(A;;FA;;;SY)",
      "O:S-1-5-21-1-2-3-1001D:(A;;FA;;;S-1-5-21-1-2-3-1001)(A;;0x2;;;WD)",
      "O:BUD:(D;;FW;;;BU)(A;OICIIO;FA;;;CO)(A;;FA;;;OW)(A;;GAGW;;;AU)",
      "O:SYD:",
  };
  const fs::path directory = ScratchDirectory();
  const fs::path helper = directory / "SecurityFacts.exe";
  fs::copy_file(fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/SecurityFacts.exe", helper);
  std::string command = "WINEDEBUG=-all wine " + ShellQuoted(WindowsPath(helper));
  for (const std::string& sddl : descriptors) command += " " + ShellQuoted(sddl);
  const std::vector<std::string> printed = Lines(Capture(command + " 2>&1"));

  ASSERT_EQ(printed.size(), descriptors.size());
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    EXPECT_EQ(printed[i], Printed(TestSupport::SddlFacts(descriptors[i]))) << descriptors[i];
  }
}

}  // namespace
}  // namespace EndToEnd
