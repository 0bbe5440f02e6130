// Test helper: lists the machine's sessions through Platform::TWindowsSessionList, as a run does
// before a shutdown with IfSignedIn=Skip, and prints one line per session ("ID STATE USER"), or
// "error CODE" where they cannot be listed.

#include <iostream>

#include "platform/WindowsSessionList.h"

int main() {
  Platform::TWindowsSessionList system;
  const Platform::TSessionListing listing = system.ListSessions();
  if (!listing.Listed) {
    std::cout << "error " << listing.Error << "\n";
    return 0;
  }
  std::cout << "listed " << listing.Sessions.size() << "\n";
  for (const Platform::TSession& session : listing.Sessions) {
    std::cout << Platform::DescribeSession(session) << "\n";
  }
  return 0;
}
