#pragma once

// The parameter list as a text, and the queries on it. Nothing here touches the system, so the
// process-wide list and the tests share one implementation.

#include <string>
#include <string_view>

namespace Quennick {

// Every entry is followed by this separator, and one more stands at the start of the list. The
// queries read the list from the left: after the leading separator, each entry runs to the next
// separator, so an entry that holds " # " acts as several, and a line commented out as
// "# ShutDown" is the entry "# ShutDown", not the switch ShutDown.
inline constexpr std::string_view EntrySeparator = " # ";
inline constexpr std::string_view EmptyParamList = EntrySeparator;

// Maps a to z onto A to Z and leaves every other byte as it is, so positions carry over.
char UpperCaseAscii(char c);
std::string UpperCaseAscii(std::string_view text);

// Appends one entry, unchanged, with its separator.
void AppendEntry(std::string& list, std::string_view entry);

// True if some entry equals name, ignoring case.
bool HasSwitch(std::string_view list, std::string_view name);

// The text after key in the first entry that begins with key (ignoring case); empty if none does.
std::string GetParamValue(std::string_view list, std::string_view key);

// Ends a directory text with "\" unless it is empty (the current directory) or a bare drive such
// as "C:" (the current directory of that drive).
void AddTrailingBackslash(std::string& dir);

// Of all entries that hold "Path=" anywhere, in any case, keeps only the last; all other entries
// keep their order.
void KeepLastPathEntry(std::string& list);

}  // namespace Quennick
