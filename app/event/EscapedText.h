#pragma once

// Text from outside the program (a name, an entry, a message, the system's own words) as the event
// shows it: nothing in it may read as a new line, an insertion or a quote of the event's, and no
// string may outgrow what Windows takes. The texts are UTF-8, the event's own form: a character is
// never cut or taken apart, and a byte that begins no well-formed character stands alone.

#include <cstddef>
#include <string>
#include <string_view>

#include "shared/ParamSources.h"

namespace Marrowdene {

// Each insertion string stays far below what Windows takes (31,839 characters a string).
inline constexpr std::size_t EventStringCap = 1920;

// Control characters (U+0080 to U+009F too), the line and paragraph separators and the
// bidirectional embeddings and overrides (U+2028 to U+202E), trailing blanks, "%" and '"' spelled
// out ("<0x0D>", "<0x85>", "<U+202E>", "<tab>", "<blank>", "<percent>", "<quote>").
std::string Escaped(std::string_view text);

// A text that the event shows as it stands (the message): only what the event log itself would
// misread is spelled out. "%%" before a digit, which Event Viewer replaces with a parameter
// message, has its first "%" spelled "<percent>"; a control character, a line or paragraph
// separator and a direction override (which no message that the run accepts holds) are spelled as
// Escaped spells them.
std::string LogSafe(std::string_view text);

// A text within an item of a list field: escaped, and the list's separators spelled out as their
// codes ("|" as "<0x7C>", and with colons, ":" as "<0x3A>"), so that no item splits.
std::string ListItemText(std::string_view text, bool colons);

// A kept entry: escaped, in double quotes, cut after HeadBytes bytes (never inside a character)
// with the number of bytes left out.
std::string VisibleEntry(const Quennick::TEntryHead& entry);

// The text cut to at most EventStringCap bytes, never inside a character or a spelled-out one,
// with the number of bytes left out.
std::string CappedEventString(std::string text);

}  // namespace Marrowdene
