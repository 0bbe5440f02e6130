/*
 * Puts a session into words: DescribeSession builds one line from the state's name, the user and
 * the seconds since disconnect, which the other functions here supply. None of them keeps any
 * state.
 */
#include "platform/SessionList.h"

#include <array>

namespace Platform {

std::string_view SessionStateName(TSessionState state) {
  // Indexed by the enum's value, so the order must match TSessionState; a value outside it gives
  // "Unknown".
  static constexpr std::array<std::string_view, 10> names = {
      "Active", "Connected", "ConnectQuery", "Shadow", "Disconnected",
      "Idle",   "Listen",    "Reset",        "Down",   "Init"};
  const auto index = static_cast<std::size_t>(state);
  return index < names.size() ? names[index] : "Unknown";
}

std::optional<long long> DisconnectedSeconds(const TSessionTimes& times) {
  // Both non-negative, so their difference cannot overflow.
  if (times.Error != 0 || times.DisconnectTime <= 0 || times.CurrentTime <= 0) return std::nullopt;
  constexpr long long UnitsPerSecond = 10'000'000;
  // Whole seconds, rounded down: a disconnect even a moment later than the current time is
  // negative, never "0 s ago".
  const long long units = times.CurrentTime - times.DisconnectTime;
  // Division truncates towards zero, so negatives are rounded up in size first: -15,000,000 units
  // give -(24,999,999 / 10,000,000) = -2, and -1 unit gives -1.
  return units >= 0 ? units / UnitsPerSecond : -((-units + UnitsPerSecond - 1) / UnitsPerSecond);
}

std::string QualifiedUser(const TSession& session) {
  return session.Domain.empty() ? session.UserName : session.Domain + "\\" + session.UserName;
}

std::string DescribeSession(const TSession& session) {
  std::string text =
      std::to_string(session.Id) + " " + std::string(SessionStateName(session.State));
  if (session.UserNameError != 0) {
    text += " user unreadable (" + std::to_string(session.UserNameError) + ")";
  } else if (!session.UserName.empty()) {
    text += " " + QualifiedUser(session);
  }
  if (session.State == TSessionState::Disconnected) {
    // Tests that a value is present, so 0 seconds is still written.
    if (const std::optional<long long> seconds = DisconnectedSeconds(session.Times)) {
      text += ", disconnected " + std::to_string(*seconds) + " s";
    }
  }
  return text;
}

}  // namespace Platform
