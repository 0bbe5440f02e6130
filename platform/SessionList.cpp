#include "platform/SessionList.h"

#include <array>

namespace Platform {

std::string_view SessionStateName(TSessionState state) {
  static constexpr std::array<std::string_view, 10> names = {
      "Active", "Connected", "ConnectQuery", "Shadow", "Disconnected",
      "Idle",   "Listen",    "Reset",        "Down",   "Init"};
  const auto index = static_cast<std::size_t>(state);
  return index < names.size() ? names[index] : "Unknown";
}

std::string DescribeSession(const TSession& session) {
  std::string text =
      std::to_string(session.Id) + " " + std::string(SessionStateName(session.State));
  if (session.UserNameError != 0) {
    text += " user unreadable (" + std::to_string(session.UserNameError) + ")";
  } else if (!session.UserName.empty()) {
    text += " " + session.UserName;
  }
  return text;
}

}  // namespace Platform
