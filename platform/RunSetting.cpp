/*
 * Turns the answers of TRunSettingSystem into one TRunSetting. Two helpers each give a yes, a no
 * or nullopt together with a reason, and DecideRunSetting joins both into the description. It asks
 * the system each question once, so the session and user it reports are the ones its answers were
 * drawn from.
 */
#include "platform/RunSetting.h"

#include <algorithm>

#include "platform/SessionList.h"

namespace Platform {
namespace {

// S-1-5-18, the LocalSystem account, as its bytes.
const TSid LocalSystem = {1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0};

struct TAnswer {
  std::optional<bool> Value;
  std::string Reason;
};

// Both firm noes are tested before the unknowns: a nullopt equals neither false nor 0, so
// unreadable flags in session 0 still give false. Only a visible station with a known session
// other than 0 gives true.
TAnswer WhetherSomeoneCanSee(TRunSettingSystem& system, std::optional<unsigned long> session) {
  const std::optional<bool> visible = system.WindowStationVisible();
  if (visible == false) return {false, "the window station is not visible"};
  if (session == ServicesSession) return {false, "session 0"};
  if (!visible) return {std::nullopt, "the window station's flags cannot be read"};
  if (!session) return {std::nullopt, "the session cannot be read"};
  return {true, "session " + std::to_string(*session)};
}

TAnswer WhetherTheInteractiveUser(const std::optional<TSid>& stationUser,
                                  const std::optional<TCallerToken>& token) {
  // Without a station user there is nothing to compare with, so even SYSTEM gets nullopt here, not
  // false. If the token is unreadable too, the reason names the station.
  if (!stationUser) return {std::nullopt, "the window station names no user"};
  if (!token) return {std::nullopt, "the token cannot be read"};
  // SYSTEM on a user's desktop (psexec -s -i, ServiceUI) has no logon SID of its own there.
  if (token->User == LocalSystem) return {false, "it runs as SYSTEM"};
  const std::vector<TSid>& logonSids = token->LogonSids;
  if (logonSids.empty()) return {false, "its token has no logon SID"};
  if (std::find(logonSids.begin(), logonSids.end(), *stationUser) != logonSids.end()) {
    return {true, "its logon SID is the window station's"};
  }
  return {false, "its logon SID is not the window station's"};
}

}  // namespace

bool IsElevated(const TCallerToken& token) {
  // Bytes that are no SID give an empty string, which equals none of the three accounts, so the
  // two flags alone decide.
  const std::string user = SidText(token.User);
  return user == LocalSystemSid || user == LocalServiceSid || user == NetworkServiceSid ||
         token.Elevated || token.AdministratorsEnabled;
}

TRunSetting DecideRunSetting(TRunSettingSystem& system) {
  const std::optional<unsigned long> session = system.SessionId();
  const TAnswer seen = WhetherSomeoneCanSee(system, session);
  const std::optional<TSid> stationUser = system.WindowStationUser();
  const std::optional<TCallerToken> token = system.CallerToken();
  const TAnswer caller = WhetherTheInteractiveUser(stationUser, token);
  const char* const seenWords = !seen.Value ? "the system cannot say whether anyone sees the screen"
                                : *seen.Value ? "someone can see the screen"
                                              : "no one can see the screen";
  const char* const callerWords = !caller.Value   ? "unknown"
                                  : *caller.Value ? "the interactive user"
                                                  : "not the interactive user";
  // For Elevated, the || stops at a missing token, so IsElevated is never handed an empty
  // optional.
  return {.SomeoneCanSee = seen.Value,
          .CallerIsInteractiveUser = caller.Value,
          .SessionId = session,
          .Description = std::string(seenWords) + " (" + seen.Reason + "); caller: " + callerWords +
                         " (" + caller.Reason + ")",
          .Elevated = !token || IsElevated(*token),
          .UserSid = token ? SidText(token->User) : std::string()};
}

}  // namespace Platform
