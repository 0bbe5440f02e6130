#include "WindowStation.h"

#include <windows.h>

namespace Frame {
namespace {

std::optional<bool> AskTheSystem() {
  // The handle belongs to the process and must not be closed.
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getprocesswindowstation
  const HWINSTA station = ::GetProcessWindowStation();
  USEROBJECTFLAGS flags = {};
  DWORD needed = 0;
  if (station == nullptr ||
      !::GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, &needed)) {
    return std::nullopt;
  }
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace

std::optional<bool> ProcessWindowStationVisible() {
  static const std::optional<bool> answer = AskTheSystem();
  return answer;
}

}  // namespace Frame
