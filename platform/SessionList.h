#pragma once

// The machine's sessions, as the system lists them: each one's ID, state, signed-in user and since
// when it is disconnected. The list comes in through TSessionListSystem, so what a run decides from
// it can be tried without Windows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The session that services run in: since Windows Vista no user's desktop is shown there, though
// the system lists it as disconnected.
inline constexpr unsigned long ServicesSession = 0;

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

// The system's clock for one session (WTSSessionInfo): times in 100-nanosecond units since 1601, as
// Windows keeps them; 0: the system gave none.
struct TSessionTimes {
  long long DisconnectTime = 0;  // when the session was last disconnected
  long long CurrentTime = 0;     // the system's time as it answered
  unsigned long Error = 0;       // the system's error code where they could not be read
};

struct TSession {
  unsigned long Id = 0;
  TSessionState State = TSessionState::Down;
  std::string UserName;             // in UTF-8; empty: no user signed in
  unsigned long UserNameError = 0;  // the system's error code where the name (or its domain)
                                    // could not be read
  std::string Domain;               // the user's domain, or the machine's name for a local user
  TSessionTimes Times;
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

// Whole seconds from the session's disconnect to the system's current time: negative where the
// disconnect is later than the current time; nullopt where either time is unknown.
std::optional<long long> DisconnectedSeconds(const TSessionTimes& times);

// The user as admins search for them: "DOMAIN\user", or "user" where the system names no domain.
std::string QualifiedUser(const TSession& session);

// "ID STATE DOMAIN\USER" ("2 Disconnected CONTOSO\alice"), with ", disconnected N s" for a
// disconnected session whose times were read; "ID STATE" where no user is signed in, and
// "ID STATE user unreadable (ERROR)" where the name could not be read.
std::string DescribeSession(const TSession& session);

// Logging one session of the machine off, whoever is signed in to it, and the look at it just
// before. The calls come in through TSessionLogoffSystem, so which sessions a run logs off, and in
// what order, can be tried without Windows.
class TSessionLogoffSystem {
 public:
  virtual ~TSessionLogoffSystem() = default;
  // The session's state and user as the system says now (Id and State, UserName, Domain and
  // UserNameError of TSession; not its times). A session the system no longer has reads as an
  // unreadable user, with the system's code.
  virtual TSession ReadSession(unsigned long sessionId) = 0;
  // Asks for the session's logoff and returns at once, without waiting for it to end: 0 where the
  // system accepted, otherwise its error code.
  virtual unsigned long LogOffSession(unsigned long sessionId) = 0;
};

}  // namespace Platform
