// The setting a run acts in, from what the system answers: whether a person can see this screen
// (a visible window station outside session 0), whether the caller is the interactive user (not
// SYSTEM, and its logon SID, or its linked token's, is the one the window station names), and the
// line that says so with its reasons.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/RunSetting.h"
#include "tests/support/RowName.h"

namespace {

using Platform::TSid;

// Logon SIDs as their bytes: S-1-5-5-0-X, differing only in the last sub-authority.
TSid LogonSid(unsigned char last) {
  return {1, 3, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, last, 0, 0, 0};
}
const TSid UserLogon = LogonSid(0x41);
const TSid OtherLogon = LogonSid(0x42);

// Accounts as their bytes: S-1-5-21-1-2-3-RID, and S-1-5-18, LocalSystem.
TSid Account(unsigned char rid) {
  return {1, 5, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, rid, 3, 0, 0};
}
const TSid User = Account(0xe9);
const TSid Admin = Account(0xea);
const TSid System = {1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0};

Platform::TCallerToken Token(const TSid& user, std::vector<TSid> logonSids) {
  return {.User = user, .LogonSids = std::move(logonSids)};
}

struct SettingCase {
  const char* name;
  std::optional<bool> stationVisible;
  std::optional<unsigned long> session;
  std::optional<TSid> stationUser;
  std::optional<Platform::TCallerToken> callerToken;  // nullopt: it cannot be read
  std::optional<bool> someoneCanSee;
  std::optional<bool> interactiveUser;
  const char* description;
};

class TFakeSystem final : public Platform::TRunSettingSystem {
 public:
  explicit TFakeSystem(const SettingCase& row) : row_(row) {}

  std::optional<bool> WindowStationVisible() override { return row_.stationVisible; }
  std::optional<unsigned long> SessionId() override { return row_.session; }
  std::optional<TSid> WindowStationUser() override { return row_.stationUser; }
  std::optional<Platform::TCallerToken> CallerToken() override { return row_.callerToken; }

 private:
  const SettingCase& row_;
};

const SettingCase settingCases[] = {
    // The user at the console or in a remote session, elevated or not.
    {"UserAtTheirScreen", true, 1, UserLogon, Token(User, {UserLogon}), true, true,
     "someone can see the screen (session 1); caller: the interactive user (its logon "
     "SID is the window station's)"},
    {"ElevatedUserWhoseLinkedTokenHoldsTheLogonSid", true, 2, UserLogon,
     Token(User, {OtherLogon, UserLogon}), true, true,
     "someone can see the screen (session 2); caller: the interactive user (its logon "
     "SID is the window station's)"},

    // runas, Run as different user: seen, but not the user.
    {"AnotherAccountOnTheUsersScreen", true, 1, UserLogon, Token(Admin, {OtherLogon}), true, false,
     "someone can see the screen (session 1); caller: not the interactive user (its "
     "logon SID is not the window station's)"},
    {"AnotherAccountWithALinkedTokenOfItsOwn", true, 1, UserLogon,
     Token(Admin, {OtherLogon, LogonSid(0x43)}), true, false,
     "someone can see the screen (session 1); caller: not the interactive user (its "
     "logon SID is not the window station's)"},
    // SYSTEM brought onto the user's desktop (psexec -s -i, ServiceUI): its token has no logon SID.
    {"SystemOnTheUsersScreen", true, 1, UserLogon, Token(System, {}), true, false,
     "someone can see the screen (session 1); caller: not the interactive user (it runs "
     "as SYSTEM)"},
    // Nor is SYSTEM the user where its token carries the station's logon SID.
    {"SystemWithTheStationsLogonSid", true, 1, UserLogon, Token(System, {UserLogon}), true, false,
     "someone can see the screen (session 1); caller: not the interactive user (it runs "
     "as SYSTEM)"},
    // A token that was read and holds no logon SID belongs to no one's logon at this screen.
    {"AnotherAccountWithoutALogonSid", true, 1, UserLogon, Token(Admin, {}), true, false,
     "someone can see the screen (session 1); caller: not the interactive user (its "
     "token has no logon SID)"},

    // No one sees session 0, visible station or not; nor a station that is not visible.
    {"Session0WithAVisibleStation", true, 0, UserLogon, Token(User, {UserLogon}), false, true,
     "no one can see the screen (session 0); caller: the interactive user (its logon SID "
     "is the window station's)"},
    {"Session0WithStationFlagsUnreadable", std::nullopt, 0, std::nullopt, Token(User, {UserLogon}),
     false, std::nullopt,
     "no one can see the screen (session 0); caller: unknown (the window station names "
     "no user)"},
    {"HiddenStation", false, 1, std::nullopt, Token(User, {UserLogon}), false, std::nullopt,
     "no one can see the screen (the window station is not visible); caller: unknown "
     "(the window station names no user)"},
    {"HiddenStationInSession0AsSystem", false, 0, std::nullopt, Token(System, {}), false,
     std::nullopt,
     "no one can see the screen (the window station is not visible); caller: unknown "
     "(the window station names no user)"},

    // What the system cannot say stays unknown.
    {"AsUnderWineNoUserOfTheStation", true, 1, std::nullopt, Token(User, {UserLogon}), true,
     std::nullopt,
     "someone can see the screen (session 1); caller: unknown (the window station names "
     "no user)"},
    {"TokenUnreadable", true, 1, UserLogon, std::nullopt, true, std::nullopt,
     "someone can see the screen (session 1); caller: unknown (the token cannot be "
     "read)"},
    {"StationFlagsUnreadable", std::nullopt, 1, UserLogon, Token(User, {UserLogon}), std::nullopt,
     true,
     "the system cannot say whether anyone sees the screen (the window station's flags "
     "cannot be read); caller: the interactive user (its logon SID is the window station's)"},
    {"SessionUnreadable", true, std::nullopt, UserLogon, Token(Admin, {OtherLogon}), std::nullopt,
     false,
     "the system cannot say whether anyone sees the screen (the session cannot be "
     "read); caller: not the interactive user (its logon SID is not the window station's)"},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SettingCase& row, std::ostream* out) { *out << row.name; }

class RunSetting : public testing::TestWithParam<SettingCase> {};

TEST_P(RunSetting, DecidesBothAnswersAndSaysWhy) {
  const SettingCase& row = GetParam();
  TFakeSystem system(row);

  const Platform::TRunSetting setting = Platform::DecideRunSetting(system);

  EXPECT_EQ(setting.SomeoneCanSee, row.someoneCanSee);
  EXPECT_EQ(setting.CallerIsInteractiveUser, row.interactiveUser);
  EXPECT_EQ(setting.SessionId, row.session) << "the caller's session, for the logoffs' order";
  EXPECT_EQ(setting.Description, row.description);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunSetting, testing::ValuesIn(settingCases), RowName());

// An administrator's rights: the service accounts, a token UAC elevated, or one whose
// Administrators group is enabled. A token that cannot be read counts as elevated, so that a run
// that cannot tell takes the care an elevated one takes; it names no user.
TEST(RunSettingElevation, ComesFromTheTokensUserElevationAndAdministrators) {
  const TSid localService = {1, 1, 0, 0, 0, 0, 0, 5, 19, 0, 0, 0};
  const TSid networkService = {1, 1, 0, 0, 0, 0, 0, 5, 20, 0, 0, 0};
  const struct {
    const char* name;
    std::optional<Platform::TCallerToken> token;
    bool elevated;
    const char* userSid;
  } rows[] = {
      {"OrdinaryUser", Token(User, {UserLogon}), false, "S-1-5-21-1-2-3-1001"},
      {"System", Token(System, {}), true, "S-1-5-18"},
      {"LocalService", Token(localService, {}), true, "S-1-5-19"},
      {"NetworkService", Token(networkService, {}), true, "S-1-5-20"},
      {"ElevatedByUac",
       Platform::TCallerToken{.User = Admin, .LogonSids = {UserLogon}, .Elevated = true}, true,
       "S-1-5-21-1-2-3-1002"},
      {"AdministratorsEnabled",
       Platform::TCallerToken{
           .User = Admin, .LogonSids = {UserLogon}, .AdministratorsEnabled = true},
       true, "S-1-5-21-1-2-3-1002"},
      {"TokenUnreadable", std::nullopt, true, ""},
  };
  for (const auto& row : rows) {
    const SettingCase facts = {.name = row.name,
                               .stationVisible = true,
                               .session = 1,
                               .stationUser = UserLogon,
                               .callerToken = row.token};
    TFakeSystem system(facts);
    const Platform::TRunSetting setting = Platform::DecideRunSetting(system);
    EXPECT_EQ(setting.Elevated, row.elevated) << row.name;
    EXPECT_EQ(setting.UserSid, row.userSid) << row.name;
  }
}

}  // namespace
