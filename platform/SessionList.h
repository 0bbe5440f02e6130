#pragma once

// The machine's sessions, as the system lists them: each one's ID, state and signed-in user. The
// list comes in through TSessionListSystem, so what a run decides from it can be tried without
// Windows.

#include <string>
#include <string_view>
#include <vector>

namespace Frame {

// A session's connection state, in the order of the system's WTS_CONNECTSTATE_CLASS.
enum class TSessionState {
  Active,
  Connected,
  ConnectQuery,
  Shadow,
  Disconnected,
  Idle,
  Listen,
  Reset,
  Down,
  Init
};

struct TSession {
  unsigned long Id = 0;
  TSessionState State = TSessionState::Down;
  std::string UserName;             // in UTF-8; empty: no user signed in
  unsigned long UserNameError = 0;  // the system's error code where the name could not be read
};

struct TSessionListing {
  bool Listed = false;
  unsigned long Error = 0;  // the system's error code where the sessions could not be listed
  std::vector<TSession> Sessions;
};

class TSessionListSystem {
 public:
  virtual ~TSessionListSystem() = default;
  virtual TSessionListing ListSessions() = 0;
};

// The state's name as the system spells it without its "WTS" ("Active", "Disconnected").
std::string_view SessionStateName(TSessionState state);

// "ID STATE USER" ("2 Disconnected alice"); "ID STATE" where no user is signed in, and
// "ID STATE user unreadable (ERROR)" where the name could not be read.
std::string DescribeSession(const TSession& session);

}  // namespace Frame
