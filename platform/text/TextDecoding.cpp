#include "platform/text/TextDecoding.h"

#include <algorithm>

namespace Platform {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr unsigned char EndOfFileMark = 26;

char16_t Unit(char low, char high) {
  return static_cast<char16_t>(static_cast<unsigned char>(low) |
                               (static_cast<unsigned char>(high) << 8));
}

}  // namespace

void TTextDecoder::Decide() {
  if (head_ == Utf8Mark || head_ == Utf16LeMark) {
    encoding_ = head_ == Utf8Mark ? Encoding::Utf8 : Encoding::Utf16Le;
    head_.clear();  // a mark is no text
  } else if (!Utf8Mark.starts_with(head_) && !Utf16LeMark.starts_with(head_)) {
    encoding_ = Encoding::Sniffing;  // the bytes read so far are text, and stay in head_ until used
  }
}

std::string_view TTextDecoder::Feed(std::string_view bytes) {
  while (encoding_ == Encoding::Undecided && !bytes.empty()) {
    head_.push_back(bytes.front());
    bytes.remove_prefix(1);
    Decide();
  }
  switch (encoding_) {
    case Encoding::Undecided:
      return {};
    case Encoding::Sniffing:
      if (head_.empty()) return Sniff(bytes);
      // The first bytes, which were no mark, go first. Nothing is held yet, so Sniff hands out
      // this text or a part of it, and never writes text_.
      text_.assign(head_).append(bytes);
      head_.clear();
      return Sniff(text_);
    case Encoding::Bytes:
      if (head_.empty()) return bytes;
      text_.assign(head_).append(bytes);
      head_.clear();
      return text_;
    case Encoding::Utf8:
      return DecodeUtf8(bytes);
    case Encoding::Utf16Le:
      return DecodeUtf16Le(bytes);
  }
  return {};
}

std::string_view TTextDecoder::Finish() {
  switch (encoding_) {
    case Encoding::Undecided:
      // A file shorter than a mark, and the start of one: a byte from 0x80 up that no character
      // follows. Those bytes are 8-bit text.
      encoding_ = Encoding::Bytes;
      return Feed({});
    case Encoding::Sniffing:
      // A character cut at the end of the file is no UTF-8.
      return Release({}, beyondAscii_ && !check_.InCharacter() ? Encoding::Utf8 : Encoding::Bytes);
    case Encoding::Bytes:
      return {};
    case Encoding::Utf8:
      text_.clear();
      if (!character_.empty()) text_ = Utf8Replacement;
      character_.clear();
      check_.Reset();
      return text_;
    case Encoding::Utf16Le:
      wide_.clear();
      if (highSurrogate_ != 0) wide_.push_back(Utf16Replacement);
      if (lowByteWaiting_) wide_.push_back(Utf16Replacement);
      highSurrogate_ = 0;
      lowByteWaiting_ = false;
      text_.clear();
      AppendUtf8(wide_, text_);
      return text_;
  }
  return {};
}

std::string_view TTextDecoder::StopAtLimit() {
  if (encoding_ != Encoding::Sniffing) return {};
  // The bytes read are all there is to judge by; a character begun at the cut lies in the line
  // the cut falls in, which does not count.
  return Release({}, beyondAscii_ ? Encoding::Utf8 : Encoding::Bytes);
}

// A file without a mark: UTF-8 as long as every byte continues well-formed UTF-8. The first byte
// that does not makes it 8-bit text, and so does a character left unfinished at its end.
std::string_view TTextDecoder::Sniff(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (!check_.Step(byte)) return Release(bytes, Encoding::Bytes);
    if (byte >= 0x80) {
      beyondAscii_ = true;
    } else if (byte == EndOfFileMark) {
      // The text ends here; what follows is no part of it and decides nothing.
      return Release(bytes.substr(0, at + 1), beyondAscii_ ? Encoding::Utf8 : Encoding::Bytes);
    }
  }
  if (!beyondAscii_) return bytes;  // ASCII reads the same either way
  if (held_.empty()) {
    const auto first = static_cast<std::size_t>(
        std::find_if(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        bytes.begin());
    held_.assign(bytes.substr(first));
    return bytes.substr(0, first);
  }
  held_.append(bytes);
  return {};
}

// The bytes held and these, now that the form is known: in UTF-8 they are well formed as they are.
std::string_view TTextDecoder::Release(std::string_view bytes, Encoding decided) {
  encoding_ = decided;
  check_.Reset();
  if (held_.empty()) return bytes;
  held_.append(bytes);
  text_.swap(held_);
  held_.clear();
  held_.shrink_to_fit();
  return text_;
}

std::string_view TTextDecoder::DecodeUtf8(std::string_view bytes) {
  text_.clear();
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (character_.empty() && byte < 0x80) {
      text_.push_back(static_cast<char>(byte));
    } else if (check_.Step(byte)) {
      character_.push_back(static_cast<char>(byte));
      if (!check_.InCharacter()) {
        text_.append(character_);
        character_.clear();
      }
    } else {
      // The broken sequence is one U+FFFD; a byte that broke a character begun may begin one.
      text_.append(Utf8Replacement);
      if (!character_.empty()) --at;
      character_.clear();
      check_.Reset();
    }
  }
  return text_;
}

std::string_view TTextDecoder::DecodeUtf16Le(std::string_view bytes) {
  wide_.clear();
  std::size_t pos = 0;
  if (lowByteWaiting_ && !bytes.empty()) {
    PutUnit(Unit(lowByte_, bytes.front()));
    lowByteWaiting_ = false;
    pos = 1;
  }
  for (; pos + 1 < bytes.size(); pos += 2) PutUnit(Unit(bytes[pos], bytes[pos + 1]));
  if (pos < bytes.size()) {
    lowByte_ = bytes[pos];
    lowByteWaiting_ = true;
  }
  text_.clear();
  AppendUtf8(wide_, text_);
  return text_;
}

// A high surrogate waits for its partner, which may come with the next bytes; a surrogate without
// a partner is no character.
void TTextDecoder::PutUnit(char16_t unit) {
  if (highSurrogate_ != 0) {
    const char16_t high = highSurrogate_;
    highSurrogate_ = 0;
    if (IsLowSurrogate(unit)) {
      wide_.push_back(high);
      wide_.push_back(unit);
      return;
    }
    wide_.push_back(Utf16Replacement);
  }
  if (IsHighSurrogate(unit)) {
    highSurrogate_ = unit;
  } else {
    wide_.push_back(IsLowSurrogate(unit) ? Utf16Replacement : unit);
  }
}

}  // namespace Platform
