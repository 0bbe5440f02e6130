#pragma once

// The event's insertion strings by their place in TRunEvent::Strings: the message table's %1 is
// Strings[Insertion::Action], %17 Strings[Insertion::RestartCheck]. A plain enum, so that a place
// indexes the strings as the relay trace reads them back too. The places are a promise to whoever
// reads the event by position (Get-WinEvent's .Properties, an XPath filter on Data): a new field
// goes last, and none moves. %1 to %17 say what the run did in the words of its messages; %18 on
// hold one fact each, a list in one field, for a collector to read without parsing prose.

#include <array>
#include <cstddef>
#include <string_view>

namespace Marrowdene {
namespace Insertion {

enum TInsertion : std::size_t {
  Action,                   // %1 the action word, "Abort" or "none"
  Force,                    // %2 "Force" or "no Force"
  Call,                     // %3 the call made, or that a dry run would make
  Setting,                  // %4 the setting the run went by
  Words,                    // %5 where each word came from
  Files,                    // %6 the parameter files and what became of each
  ExitCode,                 // %7
  SystemText,               // %8 the system's text for the exit code
  Entries,                  // %9 the entries read
  Box,                      // %10 the parameter error box
  Version,                  // %11 the program's version
  ProgramPath,              // %12 the program's full path
  Options,                  // %13 the options in effect
  Sessions,                 // %14 the sessions signed in, or logged off
  Invalid,                  // %15 the invalid entry
  Warnings,                 // %16 files missed, entries nobody reads, a dry run from a file
  RestartCheck,             // %17 the uptime and the pending-restart signs
  Delay,                    // %18 the delay in seconds, in decimal
  Reason,                   // %19 the reason code, "0x" and 8 hexadecimal digits
  Message,                  // %20 the message as the people at the screen are shown it
  SomeoneCanSee,            // %21 "yes", "no" or "unknown"
  CallerIsInteractiveUser,  // %22 "yes", "no" or "unknown"
  Session,                  // %23 the caller's session ID, or "unknown"
  Strict,                   // %24 "yes" or "no"
  DryRun,                   // %25 "yes" or "no"
  DryRunFrom,               // %26 where WhatIf came from: "command line", a file, or empty
  Uptime,                   // %27 the uptime read, in seconds, or empty
  MinimumUptime,            // %28 the minimum uptime, in seconds, or empty
  SignList,                 // %29 each pending-restart sign: name:answer:code:since
  FileList,                 // %30 each parameter file: fate:code:path
  SessionList,              // %31 each session named: id:DOMAIN\user:state:answer
  Parent,                   // %32 the image name of the process that started the run
};

// Each field's name, by its place: the one list that the documentation's table of fields and
// ./dev run's labels are held to.
inline constexpr std::array<std::string_view, Parent + 1> Names = {
    "action",
    "force",
    "call",
    "setting",
    "words",
    "files",
    "exit-code",
    "system-text",
    "entries",
    "box",
    "version",
    "program",
    "options",
    "sessions",
    "invalid",
    "warnings",
    "restart-check",
    "delay",
    "reason",
    "message",
    "someone-can-see",
    "caller-is-interactive-user",
    "session",
    "strict",
    "dry-run",
    "dry-run-from",
    "uptime",
    "minimum-uptime",
    "sign-list",
    "file-list",
    "session-list",
    "parent",
};

}  // namespace Insertion

inline constexpr std::size_t EventStringCount = Insertion::Parent + 1;

// Between the items of a list field, which no item holds; the fields within an item are split by
// ':', and only an item's last field (a path, a time) may hold one of its own.
inline constexpr char ListSeparator = '|';

// %17 where the run read neither the uptime nor a sign.
inline constexpr std::string_view NotChecked = "not checked";

// How %3 begins in a dry run whose real run would ask nothing, before why: "nothing: up 290 s,
// less than MinUptime=3600".
inline constexpr std::string_view AsksNothing = "nothing: ";

}  // namespace Marrowdene
