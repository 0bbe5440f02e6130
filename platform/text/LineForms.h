#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A line of a text file as the program keeps it: in the system's ANSI code page, in which words
// and keys are matched, and, where the file was Unicode, as it was written, in UTF-8.
struct TTextLine {
  std::string_view Ansi;
  // None: Ansi is as written, a line of an 8-bit file or of ASCII only.
  std::optional<std::string_view> Utf8;
};

// A command-line argument in the same two forms: the system hands it over as Unicode.
struct TArgument {
  std::string Ansi;
  std::string Utf8;
};

}  // namespace Platform
