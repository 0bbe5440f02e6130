// What a dry run prints to the console it was started from: the event's gist in a few lines.

#include "app/event/RunEvent.h"

namespace Marrowdene {

std::vector<std::string> DryRunLines(const TRunEvent& event) {
  const std::vector<std::string>& strings = event.Strings;
  std::vector<std::string> lines = {
      "Marrowdene WhatIf: nothing was changed or asked.",
      "Action: " + strings[Insertion::Action] + " (" + strings[Insertion::Force] + ")",
      strings[Insertion::Call].starts_with(AsksNothing) ? "Would ask " + strings[Insertion::Call]
                                                        : "Would ask: " + strings[Insertion::Call],
      "Options: " + strings[Insertion::Options],
  };
  // Only where the run checked them, so that a dry run without the options prints what it did.
  if (strings[Insertion::RestartCheck] != NotChecked) {
    lines.push_back("Uptime and pending restart: " + strings[Insertion::RestartCheck]);
  }
  lines.push_back("Sessions: " + strings[Insertion::Sessions]);
  if (strings[Insertion::Invalid] != "none") {
    lines.push_back("Invalid entry: " + strings[Insertion::Invalid]);
  }
  if (strings[Insertion::Warnings] != "none") {
    lines.push_back("Warnings: " + strings[Insertion::Warnings]);
  }
  lines.push_back("Parameter files: " + strings[Insertion::Files]);
  lines.push_back("Setting: " + strings[Insertion::Setting]);
  lines.push_back("Exit code: " + strings[Insertion::ExitCode]);
  return lines;
}

}  // namespace Marrowdene
