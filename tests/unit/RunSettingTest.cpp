// The setting a run acts in, from what the system answers: whether a person can see this screen
// (a visible window station outside session 0), whether the caller is the interactive user (its
// logon SID, or its linked token's, is the one the window station names), and the line that says
// so with its reasons.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/RunSetting.h"
#include "tests/support/RowName.h"

namespace {

using Frame::TSid;

// Logon SIDs as their bytes: S-1-5-5-0-X, differing only in the last sub-authority.
TSid LogonSid(unsigned char last) {
  return {1, 3, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, last, 0, 0, 0};
}
const TSid UserLogon = LogonSid(0x41);
const TSid OtherLogon = LogonSid(0x42);

struct SettingCase {
  const char* name;
  std::optional<bool> stationVisible;
  std::optional<unsigned long> session;
  std::optional<TSid> stationUser;
  std::vector<TSid> callerLogonSids;
  std::optional<bool> someoneCanSee;
  std::optional<bool> interactiveUser;
  const char* description;
};

class TFakeSystem final : public Frame::TSettingSystem {
 public:
  explicit TFakeSystem(const SettingCase& row) : row_(row) {}

  std::optional<bool> WindowStationVisible() override { return row_.stationVisible; }
  std::optional<unsigned long> SessionId() override { return row_.session; }
  std::optional<TSid> WindowStationUser() override { return row_.stationUser; }
  std::vector<TSid> CallerLogonSids() override { return row_.callerLogonSids; }

 private:
  const SettingCase& row_;
};

const SettingCase settingCases[] = {
    // The user at the console or in a remote session, elevated or not.
    {"UserAtTheirScreen",
     true,
     1,
     UserLogon,
     {UserLogon},
     true,
     true,
     "setting: someone can see the screen (session 1); caller: the interactive user (its logon "
     "SID is the window station's)"},
    {"ElevatedUserWhoseLinkedTokenHoldsTheLogonSid",
     true,
     2,
     UserLogon,
     {OtherLogon, UserLogon},
     true,
     true,
     "setting: someone can see the screen (session 2); caller: the interactive user (its logon "
     "SID is the window station's)"},

    // runas, or SYSTEM brought onto the user's desktop: seen, but not the user.
    {"AnotherAccountOnTheUsersScreen",
     true,
     1,
     UserLogon,
     {OtherLogon},
     true,
     false,
     "setting: someone can see the screen (session 1); caller: not the interactive user (its "
     "logon SID is not the window station's)"},
    {"AnotherAccountWithALinkedTokenOfItsOwn",
     true,
     1,
     UserLogon,
     {OtherLogon, LogonSid(0x43)},
     true,
     false,
     "setting: someone can see the screen (session 1); caller: not the interactive user (its "
     "logon SID is not the window station's)"},

    // No one sees session 0, visible station or not; nor a station that is not visible.
    {"Session0WithAVisibleStation",
     true,
     0,
     UserLogon,
     {UserLogon},
     false,
     true,
     "setting: no one can see the screen (session 0); caller: the interactive user (its logon SID "
     "is the window station's)"},
    {"Session0WithStationFlagsUnreadable",
     std::nullopt,
     0,
     std::nullopt,
     {UserLogon},
     false,
     std::nullopt,
     "setting: no one can see the screen (session 0); caller: unknown (the window station names "
     "no user)"},
    {"HiddenStation",
     false,
     1,
     std::nullopt,
     {UserLogon},
     false,
     std::nullopt,
     "setting: no one can see the screen (the window station is not visible); caller: unknown "
     "(the window station names no user)"},
    {"HiddenStationInSession0",
     false,
     0,
     std::nullopt,
     {},
     false,
     std::nullopt,
     "setting: no one can see the screen (the window station is not visible); caller: unknown "
     "(the window station names no user)"},

    // What the system cannot say stays unknown.
    {"AsUnderWineNoUserOfTheStation",
     true,
     1,
     std::nullopt,
     {UserLogon},
     true,
     std::nullopt,
     "setting: someone can see the screen (session 1); caller: unknown (the window station names "
     "no user)"},
    {"TokenUnreadable",
     true,
     1,
     UserLogon,
     {},
     true,
     std::nullopt,
     "setting: someone can see the screen (session 1); caller: unknown (the token's logon SID "
     "cannot be read)"},
    {"StationFlagsUnreadable",
     std::nullopt,
     1,
     UserLogon,
     {UserLogon},
     std::nullopt,
     true,
     "setting: the system cannot say whether anyone sees the screen (the window station's flags "
     "cannot be read); caller: the interactive user (its logon SID is the window station's)"},
    {"SessionUnreadable",
     true,
     std::nullopt,
     UserLogon,
     {OtherLogon},
     std::nullopt,
     false,
     "setting: the system cannot say whether anyone sees the screen (the session cannot be "
     "read); caller: not the interactive user (its logon SID is not the window station's)"},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SettingCase& row, std::ostream* out) { *out << row.name; }

class RunSetting : public testing::TestWithParam<SettingCase> {};

TEST_P(RunSetting, DecidesBothAnswersAndSaysWhy) {
  const SettingCase& row = GetParam();
  TFakeSystem system(row);

  const Frame::TRunSetting setting = Frame::DecideRunSetting(system);

  EXPECT_EQ(setting.SomeoneCanSee, row.someoneCanSee);
  EXPECT_EQ(setting.CallerIsInteractiveUser, row.interactiveUser);
  EXPECT_EQ(setting.Description, row.description);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunSetting, testing::ValuesIn(settingCases), RowName());

}  // namespace
