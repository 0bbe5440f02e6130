// An elevated run reads a parameter file only where an administrator or the caller could alone
// have written it. Under Wine every run is elevated and its user owns every file, and the file's
// DACL comes from its Unix mode: 0644 grants Everyone reading, `chmod o+w` writing too. A file
// that others may write, or that has a second hard link, is not read: the run asks nothing, shows
// no box, ends with ERROR_INVALID_OWNER and writes an error event that names the file, the SID
// and the access mask; a dry run says the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/EventInsertion.h"
#include "app/RunEventId.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/RelayTrace.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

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

}  // namespace
}  // namespace EndToEnd
