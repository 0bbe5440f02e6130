// Whether a file is one that only an administrator could have written, from its owner and DACL as
// SDDL (the way icacls and PowerShell show them): the owner must be SYSTEM, Administrators,
// TrustedInstaller or the caller, the DACL not NULL, and no entry that reaches the file may let
// another account write it; a second name or a reparse point fails too. And the SID's string
// form that the record names accounts by.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/FileTrust.h"
#include "platform/Sids.h"
#include "tests/support/RowName.h"
#include "tests/support/SddlFacts.h"

namespace {

using Platform::TTrustFault;

// The caller: an admin's own account, elevated.
constexpr const char* Caller = "S-1-5-21-1004336348-1177238915-682003330-1001";
constexpr const char* OtherUser = "S-1-5-21-1004336348-1177238915-682003330-1002";
constexpr const char* TrustedInstaller =
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

std::string Owned(const std::string& owner, const std::string& dacl) {
  return "O:" + owner + "D:" + dacl;
}

// What an admin's tools folder gives a file made in it: full control for SYSTEM, Administrators
// and the owner, read for Users.
const std::string AdminFolderDacl = "(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)";

struct TrustCase {
  const char* name;
  std::string sddl;
  TTrustFault fault;
  std::string sid;         // the owner's or the entry's the fault names
  unsigned long mask = 0;  // the entry's

  friend void PrintTo(const TrustCase& row, std::ostream* out) { *out << row.sddl; }
};

const TrustCase trustCases[] = {
    // Owners an administrator stands behind.
    {"OwnedByAdministrators", Owned("BA", AdminFolderDacl), TTrustFault::None, ""},
    {"OwnedBySystem", Owned("SY", AdminFolderDacl), TTrustFault::None, ""},
    {"OwnedByTrustedInstaller", Owned(TrustedInstaller, AdminFolderDacl), TTrustFault::None, ""},
    {"OwnedByTheCallersOwnUser", Owned(Caller, AdminFolderDacl + "(A;;FA;;;" + Caller + ")"),
     TTrustFault::None, ""},
    // Made by an ordinary user in a folder at the root of C:, or planted on a share.
    {"OwnedByUsers", Owned("BU", AdminFolderDacl), TTrustFault::Owner, "S-1-5-32-545"},
    {"OwnedByAnotherUser", Owned(OtherUser, AdminFolderDacl), TTrustFault::Owner, OtherUser},
    {"OwnedByLocalServiceIsNoAdmin", Owned("LS", AdminFolderDacl), TTrustFault::Owner, "S-1-5-19"},
    {"OwnedByNoOne", "D:" + AdminFolderDacl, TTrustFault::Owner, ""},
    // Who else may write it.
    {"EveryoneMayWrite", Owned("BA", AdminFolderDacl + "(A;;0x2;;;WD)"),
     TTrustFault::OthersMayWrite, "S-1-1-0", 0x2},
    {"UsersMayAppend", Owned("BA", "(A;;0x4;;;BU)"), TTrustFault::OthersMayWrite, "S-1-5-32-545",
     0x4},
    {"UsersMayChangeThePermissions", Owned("BA", "(A;;WD;;;BU)"), TTrustFault::OthersMayWrite,
     "S-1-5-32-545", 0x40000},
    {"UsersMayTakeOwnership", Owned("BA", "(A;;WO;;;BU)"), TTrustFault::OthersMayWrite,
     "S-1-5-32-545", 0x80000},
    {"AuthenticatedUsersModify", Owned("BA", "(A;;0x1301bf;;;AU)"), TTrustFault::OthersMayWrite,
     "S-1-5-11", 0x1301bf},
    {"GenericWrite", Owned("BA", "(A;;GW;;;BU)"), TTrustFault::OthersMayWrite, "S-1-5-32-545",
     0x40000000},
    {"GenericAll", Owned("BA", "(A;;GA;;;BU)"), TTrustFault::OthersMayWrite, "S-1-5-32-545",
     0x10000000},
    {"MaximumAllowed", Owned("BA", "(A;;0x2000000;;;BU)"), TTrustFault::OthersMayWrite,
     "S-1-5-32-545", 0x2000000},
    {"AnotherUserMayWrite", Owned("BA", "(A;;FW;;;" + std::string(OtherUser) + ")"),
     TTrustFault::OthersMayWrite, OtherUser, 0x120116},
    // A non-inherit-only CREATOR OWNER entry is no owner's: it grants its SID literally.
    {"CreatorOwnerOnTheFileItself", Owned("BA", "(A;;FA;;;CO)"), TTrustFault::OthersMayWrite,
     "S-1-3-0", 0x1F01FF},
    // Entries that let no one else write.
    {"InheritOnlyCreatorOwner", Owned("BA", AdminFolderDacl + "(A;OICIIO;FA;;;CO)"),
     TTrustFault::None, ""},
    {"InheritOnlyEveryoneWrite", Owned("BA", "(A;OICIIO;FA;;;WD)"), TTrustFault::None, ""},
    {"DenyEntryOnly", Owned("BA", "(D;;FA;;;WD)"), TTrustFault::None, ""},
    {"EveryoneMayReadAndRun", Owned("BA", AdminFolderDacl + "(A;;FRFX;;;WD)"), TTrustFault::None,
     ""},
    {"OwnerRightsCountsAsTheOwner", Owned("BA", "(A;;FA;;;OW)"), TTrustFault::None, ""},
    {"SystemAndAdministratorsAlone", Owned("SY", "(A;;FA;;;SY)(A;;FA;;;BA)"), TTrustFault::None,
     ""},
    {"EmptyDaclLetsNoOneIn", Owned("BA", ""), TTrustFault::None, ""},
    // A deny entry before it takes nothing from what is judged: the allow still stands.
    {"DenyThenAllowWrite", Owned("BA", "(D;;FW;;;BU)(A;;FW;;;WD)"), TTrustFault::OthersMayWrite,
     "S-1-1-0", 0x120116},
    {"NullDacl", "O:BAD:NO_ACCESS_CONTROL", TTrustFault::NullDacl, ""},
    // The owner is told first.
    {"BadOwnerAndEveryoneWrite", Owned("BU", "(A;;FA;;;WD)"), TTrustFault::Owner, "S-1-5-32-545"},
};

class FileTrust : public testing::TestWithParam<TrustCase> {};

TEST_P(FileTrust, JudgesTheOwnerAndEveryEntryThatReachesTheFile) {
  const TrustCase& row = GetParam();
  const Platform::TFileTrust trust =
      Platform::JudgeFileSecurity({.Security = TestSupport::SddlFacts(row.sddl)}, Caller);
  EXPECT_EQ(trust.Fault, row.fault);
  EXPECT_EQ(trust.Sid, row.sid);
  EXPECT_EQ(trust.Mask, row.mask);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, FileTrust, testing::ValuesIn(trustCases), RowName());

// The file's names and where its name leads are judged before its owner, and a file whose
// owner and DACL could not be read is never taken for a trusted one.
TEST(FileTrustFacts, RefusesLinksReparsePointsAndWhatCannotBeRead) {
  Platform::TFileSecurity good = TestSupport::SddlFacts(Owned("BA", AdminFolderDacl));
  EXPECT_EQ(Platform::JudgeFileSecurity({.Security = good}, Caller).Fault, TTrustFault::None);

  Platform::TFileSecurity linked = good;
  linked.Links = 2;
  const Platform::TFileTrust twoLinks = Platform::JudgeFileSecurity({.Security = linked}, Caller);
  EXPECT_EQ(twoLinks.Fault, TTrustFault::HardLinks);
  EXPECT_EQ(twoLinks.Links, 2U);

  Platform::TFileSecurity reparse = good;
  reparse.ReparsePoint = true;
  EXPECT_EQ(Platform::JudgeFileSecurity({.Security = reparse}, Caller).Fault,
            TTrustFault::ReparsePoint);

  const Platform::TFileTrust unread = Platform::JudgeFileSecurity({.Error = 5}, Caller);
  EXPECT_EQ(unread.Fault, TTrustFault::Unreadable);
  EXPECT_EQ(unread.Error, 5U);
}

// Where the caller's user is not known, no owner passes for it: an owner with no SID least of all.
TEST(FileTrustFacts, AnUnknownCallerTrustsOnlyTheAdministratorsAccounts) {
  const std::string dacl = "(A;;FA;;;" + std::string(Caller) + ")";
  EXPECT_EQ(
      Platform::JudgeFileSecurity({.Security = TestSupport::SddlFacts(Owned(Caller, dacl))}, "")
          .Fault,
      TTrustFault::Owner);
  EXPECT_EQ(Platform::JudgeFileSecurity({.Security = TestSupport::SddlFacts(Owned("BA", dacl))}, "")
                .Fault,
            TTrustFault::OthersMayWrite);
}

struct SidCase {
  const char* name;
  Platform::TSid bytes;
  std::string text;

  friend void PrintTo(const SidCase& row, std::ostream* out) { *out << row.text; }
};

const SidCase sidCases[] = {
    {"LocalSystem", {1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0}, "S-1-5-18"},
    {"Administrators", {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x20, 2, 0, 0}, "S-1-5-32-544"},
    {"Everyone", {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, "S-1-1-0"},
    // Sub-authorities are little-endian, and the largest is 2^32 - 1.
    {"LargeSubAuthorities",
     {1, 2, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0, 0xff, 0xff, 0xff, 0xff},
     "S-1-5-21-4294967295"},
    {"NoSubAuthority", {1, 0, 0, 0, 0, 0, 0, 16}, "S-1-16"},
    // An authority of 2^32 or more is written in hexadecimal.
    {"WideAuthority", {1, 0, 0, 1, 0, 0, 0, 0}, "S-1-0x000100000000"},
    {"WrongRevision", {2, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0}, ""},
    {"CountBeyondTheBytes", {1, 2, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0}, ""},
    {"TooShort", {1, 0, 0, 0}, ""},
};

class SidText : public testing::TestWithParam<SidCase> {};

TEST_P(SidText, SpellsTheSidAsTheSystemDoes) {
  EXPECT_EQ(Platform::SidText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Sids, SidText, testing::ValuesIn(sidCases), RowName());

}  // namespace
