#include "platform/TextDecoding.h"

namespace Frame {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr char16_t Replacement = u'\uFFFD';

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char16_t Unit(char low, char high) {
  return static_cast<char16_t>(static_cast<unsigned char>(low) |
                               (static_cast<unsigned char>(high) << 8));
}

}  // namespace

void TTextDecoder::Decide() {
  if (head_ == Utf8Mark || head_ == Utf16LeMark) {
    encoding_ = head_ == Utf8Mark ? Encoding::Bytes : Encoding::Utf16Le;
    head_.clear();  // a mark is no text
  } else if (!Utf8Mark.starts_with(head_) && !Utf16LeMark.starts_with(head_)) {
    encoding_ = Encoding::Bytes;  // the bytes read so far are text, and stay in head_ until used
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
    case Encoding::Bytes:
      if (head_.empty()) return bytes;
      text_.assign(head_).append(bytes);
      head_.clear();
      return text_;
    case Encoding::Utf16Le:
      return DecodeUtf16Le(bytes);
  }
  return {};
}

std::string_view TTextDecoder::Finish() {
  switch (encoding_) {
    case Encoding::Undecided:
      // A file shorter than a mark, and the start of one: those bytes are the text.
      encoding_ = Encoding::Bytes;
      return Feed({});
    case Encoding::Bytes:
      return {};
    case Encoding::Utf16Le:
      wide_.clear();
      if (highSurrogate_ != 0) wide_.push_back(Replacement);
      if (lowByteWaiting_) wide_.push_back(Replacement);
      highSurrogate_ = 0;
      lowByteWaiting_ = false;
      text_.clear();
      toAnsi_(wide_, text_);
      return text_;
  }
  return {};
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
  toAnsi_(wide_, text_);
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
    wide_.push_back(Replacement);
  }
  if (IsHighSurrogate(unit)) {
    highSurrogate_ = unit;
  } else {
    wide_.push_back(IsLowSurrogate(unit) ? Replacement : unit);
  }
}

}  // namespace Frame
