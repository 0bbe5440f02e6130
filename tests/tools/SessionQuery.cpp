// Test helper: lists the machine's sessions through Frame::TWindowsSessionList, as a run does
// before a shutdown with IfSignedIn=Skip, and prints one line per session ("ID STATE USER"), or
// "error CODE" where they cannot be listed.

#include <iostream>

#include "platform/WindowsSessionList.h"

int main() {
  Frame::TWindowsSessionList system;
  const Frame::TSessionListing listing = system.ListSessions();
  if (!listing.Listed) {
    std::cout << "error " << listing.Error << "\n";
    return 0;
  }
  std::cout << "listed " << listing.Sessions.size() << "\n";
  for (const Frame::TSession& session : listing.Sessions) {
    std::cout << Frame::DescribeSession(session) << "\n";
  }
  return 0;
}
