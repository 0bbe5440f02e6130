#pragma once

// The setting a run acts in: can a person see this screen, and is the caller the interactive
// user? Both are decided here from what the system answers, which comes in through
// TRunSettingSystem, so the decision can be tried without Windows.

#include <optional>
#include <string>
#include <vector>

#include "platform/Sids.h"

namespace Platform {

// What the process's token says of whoever runs the program.
struct TCallerToken {
  // The token's user: the account the program runs as.
  TSid User;
  // The logon SID of the token, then that of its linked token if it has one (the other half of an
  // administrator's split token under UAC). Empty where the token has none, as SYSTEM's token that
  // a tool brings onto a user's desktop.
  std::vector<TSid> LogonSids;
  // TokenElevation: the token is the full one of an administrator, UAC's consent given.
  bool Elevated = false;
  // The Administrators group is enabled in the token (UAC off, or the built-in Administrator).
  bool AdministratorsEnabled = false;
};

class TRunSettingSystem {
 public:
  virtual ~TRunSettingSystem() = default;
  // Whether the process's window station is marked visible (WSF_VISIBLE); nullopt if unreadable.
  virtual std::optional<bool> WindowStationVisible() = 0;
  // The Terminal Services session of the process; nullopt if the system cannot say.
  virtual std::optional<unsigned long> SessionId() = 0;
  // The user the window station belongs to, as its logon SID; nullopt if it names none.
  virtual std::optional<TSid> WindowStationUser() = 0;
  // The process's token; nullopt if it cannot be read.
  virtual std::optional<TCallerToken> CallerToken() = 0;
};

struct TRunSetting {
  // Whether a person can see this screen; nullopt if the system cannot say.
  std::optional<bool> SomeoneCanSee;
  // Whether the caller is the user signed in at this window station; nullopt if unknown.
  std::optional<bool> CallerIsInteractiveUser;
  // The caller's own Terminal Services session; nullopt if the system cannot say.
  std::optional<unsigned long> SessionId;
  // Both answers and their reasons, in one line for whoever looks into a run.
  std::string Description;
  // Whether the run holds an administrator's rights: SYSTEM, LocalService, NetworkService, an
  // elevated token or one with Administrators enabled; also where the token cannot be read, so
  // that a run that cannot tell takes the care an elevated one takes.
  bool Elevated = true;
  // The caller's user in string form; empty where the token cannot be read.
  std::string UserSid;
};

// No one sees session 0 since Windows Vista, even where its window station is marked visible. An
// elevated run of the signed-in user is still that user: the logon SID of either half of its split
// token is the one its window station names. Where the station names a user, a caller that runs
// as SYSTEM, or whose token has no logon SID, is not that user.
TRunSetting DecideRunSetting(TRunSettingSystem& system);

// Whether the token holds an administrator's rights, as TRunSetting::Elevated tells it.
bool IsElevated(const TCallerToken& token);

}  // namespace Platform
