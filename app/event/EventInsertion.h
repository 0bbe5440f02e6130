#pragma once

// The event's insertion strings by their place in TRunEvent::Strings: the message table's %1 is
// Strings[Insertion::Action], %17 Strings[Insertion::RestartCheck]. A plain enum, so that a place
// indexes the strings as the relay trace reads them back too.

#include <cstddef>
#include <string_view>

namespace Marrowdene {
namespace Insertion {

enum TInsertion : std::size_t {
  Action,        // %1 the action word, "Abort" or "none"
  Force,         // %2 "Force" or "no Force"
  Call,          // %3 the call made, or that a dry run would make
  Setting,       // %4 the setting the run went by
  Words,         // %5 where each word came from
  Files,         // %6 the parameter files and what became of each
  ExitCode,      // %7
  SystemText,    // %8 the system's text for the exit code
  Entries,       // %9 the entries read
  Box,           // %10 the parameter error box
  Version,       // %11 the program's version
  ProgramPath,   // %12 the program's full path
  Options,       // %13 the options in effect
  Sessions,      // %14 the sessions signed in, or logged off
  Invalid,       // %15 the invalid entry
  Warnings,      // %16 files missed, entries nobody reads, a dry run from a file
  RestartCheck,  // %17 the uptime and the pending-restart signs
};

}  // namespace Insertion

inline constexpr std::size_t EventStringCount = Insertion::RestartCheck + 1;

// %17 where the run read neither the uptime nor a sign.
inline constexpr std::string_view NotChecked = "not checked";

// How %3 begins in a dry run whose real run would ask nothing, before why: "nothing: up 290 s,
// less than MinUptime=3600".
inline constexpr std::string_view AsksNothing = "nothing: ";

}  // namespace Marrowdene
