#include "app/event/EscapedText.h"

#include <algorithm>
#include <array>

#include "app/event/EventNumbers.h"
#include "platform/text/Utf8.h"

namespace Marrowdene {
namespace {

// Spelled-out characters, one for each that would read as part of the event's own text.
constexpr std::array<std::string_view, 4> NamedEscapes = {"<blank>", "<tab>", "<percent>",
                                                          "<quote>"};

void AppendControl(std::string& out, unsigned char c) {
  if (c == '\t') {
    out += "<tab>";
    return;
  }
  out += "<0x" + Hex<2>(c) + ">";
}

// U+0080 to U+009F, the control characters beyond ASCII, as UTF-8 spells them: a viewer may take
// U+0085 for a line end.
bool IsC1Control(std::string_view character) {
  return character.size() == 2 && character[0] == '\xC2' &&
         static_cast<unsigned char>(character[1]) <= 0x9F;
}

// U+2028 to U+202E as UTF-8 spells them: the line and paragraph separators, which a viewer may
// break a line at, and the bidirectional embeddings and overrides, which show what follows them
// in another order than it was written.
bool IsBreakOrOverride(std::string_view character) {
  return character.size() == 3 && character[0] == '\xE2' && character[1] == '\x80' &&
         static_cast<unsigned char>(character[2]) >= 0xA8 &&
         static_cast<unsigned char>(character[2]) <= 0xAE;
}

// How much of a text is spelled out: all that could be misread as the event's own text, or only
// what the event log itself misreads.
enum class TSpelling { EventText, LogOnly };

// Whether the "%" at the start of the text begins "%%" and a digit: a parameter message to Event
// Viewer.
bool BeginsParameterMessage(std::string_view text) {
  return text.size() >= 3 && text[0] == '%' && text[1] == '%' && text[2] >= '0' && text[2] <= '9';
}

// The text with what could be misread spelled out; trailing blanks only where the text is whole.
std::string EscapedPart(std::string_view text, bool whole,
                        TSpelling spelling = TSpelling::EventText) {
  const bool eventText = spelling == TSpelling::EventText;
  std::size_t blanksFrom = text.size();
  if (whole && eventText) {
    while (blanksFrom > 0 && text[blanksFrom - 1] == ' ') --blanksFrom;
  }
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t size = std::max<std::size_t>(1, Platform::Utf8CharWidth(text.substr(at)));
    const auto c = static_cast<unsigned char>(text[at]);
    if (IsC1Control(text.substr(at, size))) {
      AppendControl(out, static_cast<unsigned char>(text[at + 1]));
    } else if (IsBreakOrOverride(text.substr(at, size))) {
      // U+2028 is E2 80 A8: the last byte's low six bits are those of the code point's.
      out += "<U+20" + Hex<2>(0x20U | (static_cast<unsigned char>(text[at + 2]) & 0x3FU)) + ">";
    } else if (size > 1) {
      out.append(text.substr(at, size));  // a character of several bytes: none of them a control
    } else if (at >= blanksFrom) {
      out += "<blank>";
    } else if (c < 0x20 || c == 0x7F) {
      AppendControl(out, c);
    } else if (c == '%' && (eventText || BeginsParameterMessage(text.substr(at)))) {
      out += "<percent>";  // "%1" or "%%5" would read as an insertion or a parameter message
    } else if (c == '"' && eventText) {
      out += "<quote>";  // entries stand in quotes: 'a", "b' would read as two
    } else {
      out += static_cast<char>(c);
    }
    at += size;
  }
  return out;
}

// The length of the spelled-out character at the start of text, or 0 if there is none.
std::size_t EscapeLength(std::string_view text) {
  if (!text.starts_with('<')) return 0;
  for (const std::string_view name : NamedEscapes) {
    if (text.starts_with(name)) return name.size();
  }
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  if (text.size() >= 6 && text.substr(0, 3) == "<0x" && hex(text[3]) && hex(text[4]) &&
      text[5] == '>') {
    return 6;
  }
  if (text.size() >= 8 && text.substr(0, 3) == "<U+" && hex(text[3]) && hex(text[4]) &&
      hex(text[5]) && hex(text[6]) && text[7] == '>') {
    return 8;
  }
  return 0;
}

}  // namespace

std::string Escaped(std::string_view text) { return EscapedPart(text, true); }

std::string LogSafe(std::string_view text) { return EscapedPart(text, true, TSpelling::LogOnly); }

std::string ListItemText(std::string_view text, bool colons) {
  std::string out;
  for (const char c : Escaped(text)) {
    if (c == '|') {
      out += "<0x7C>";
    } else if (c == ':' && colons) {
      out += "<0x3A>";
    } else {
      out += c;
    }
  }
  return out;
}

std::string VisibleEntry(const Quennick::TEntryHead& entry) {
  const std::string_view head = entry.Head;
  std::size_t end = 0;
  while (end < head.size()) {
    const std::size_t size = std::max<std::size_t>(1, Platform::Utf8CharWidth(head.substr(end)));
    if (end + size > Quennick::HeadBytes) break;  // a character across the cut is left out whole
    end += size;
  }
  std::string visible = "\"";
  visible += EscapedPart(head.substr(0, end), end == entry.Size);
  visible += "\"";
  if (end < entry.Size)
    visible += "... (" + CountText(entry.Size - end, "more byte", "more bytes") + ")";
  return visible;
}

std::string CappedEventString(std::string text) {
  if (text.size() <= EventStringCap) return text;
  // Room for the note of what was left out, whatever its count.
  constexpr std::size_t noteRoom = 48;
  const std::string_view all = text;
  std::size_t end = 0;
  while (end < all.size()) {
    std::size_t size = EscapeLength(all.substr(end));
    if (size == 0) size = std::max<std::size_t>(1, Platform::Utf8CharWidth(all.substr(end)));
    if (end + size > EventStringCap - noteRoom) break;
    end += size;
  }
  const std::size_t left = text.size() - end;
  text.resize(end);
  return text + "... (" + CountText(left, "more byte", "more bytes") + " left out)";
}

}  // namespace Marrowdene
