#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/LineForms.h"
#include "platform/text/LineSplitter.h"
#include "platform/text/TextDecoding.h"
#include "platform/text/Utf8.h"

namespace Platform {

// A parameter file is read this far and no further: 64 MiB, over three times a file of a million
// entries, so no admin's file comes near it, while a file that has no end (a device that keeps
// streaming) or one of millions of empty lines cannot hold up the run or exhaust its memory.
inline constexpr std::size_t TextFileMaxBytes = std::size_t{64} << 20;

// The lines of a text file fed in pieces of any size: its bytes are decoded as TTextDecoder says,
// and the line rules of TTextLineSplitter apply to the decoded text (in UTF-8 no byte of a
// character beyond ASCII is a CR or byte 26). A line of a Unicode file is then converted by toAnsi,
// strictly, for the words and keys. No more than maxBytes of the file are taken.
class TTextFileLines {
 public:
  explicit TTextFileLines(TWideToAnsiConverter toAnsi, std::size_t maxBytes = TextFileMaxBytes)
      : toAnsi_(toAnsi), room_(maxBytes) {}

  // Feeds the next bytes and calls onLine(const TTextLine&) for each line they complete.
  // Returns false once the end-of-file mark has been read, or once the file goes on past maxBytes
  // (CutShort then says so); later bytes are to be left unread. Of a file cut short only the lines
  // that end within maxBytes count: the line the cut falls in may be incomplete.
  template <class OnLine>
  bool Feed(std::string_view bytes, OnLine&& onLine) {
    if (cutShort_) return false;
    if (bytes.size() > room_) {
      cutShort_ = Split(decoder_.Feed(bytes.substr(0, room_)), onLine) &&
                  Split(decoder_.StopAtLimit(), onLine);
      room_ = 0;
      return false;
    }
    room_ -= bytes.size();
    return Split(decoder_.Feed(bytes), onLine);
  }

  // The physical end of the file: the text held back and a line begun and not ended still count.
  template <class OnLine>
  void Finish(OnLine&& onLine) {
    if (cutShort_) return;
    if (Split(decoder_.Finish(), onLine)) {
      splitter_.Finish([&](std::string_view line) { onLine(LineOf(line)); });
    }
  }

  // Whether the file went on past maxBytes before its text ended: it was not read to its end.
  bool CutShort() const { return cutShort_; }

 private:
  // The decoded text, cut into lines; a line takes the form of the text that ends it (text that
  // reads the same in both forms comes first, and a form once known stays).
  template <class OnLine>
  bool Split(std::string_view text, OnLine& onLine) {
    form_ = decoder_.Form();
    return splitter_.Feed(text, [&](std::string_view line) { onLine(LineOf(line)); });
  }

  TTextLine LineOf(std::string_view line) {
    // ASCII is spelt alike in both; a line of it is the same whatever form its file turns out to
    // be.
    if (form_ == TTextForm::Ansi || IsAscii(line)) return {.Ansi = line, .Utf8 = std::nullopt};
    wide_.clear();
    AppendUtf16(line, wide_);
    ansi_.clear();
    toAnsi_(wide_, ansi_);
    return {.Ansi = ansi_, .Utf8 = line};
  }

  TWideToAnsiConverter toAnsi_;
  TTextDecoder decoder_;
  TTextLineSplitter splitter_;
  std::size_t room_;  // the bytes that may still be fed
  bool cutShort_ = false;
  TTextForm form_ = TTextForm::Ansi;
  std::u16string wide_;  // a Unicode line, on its way to ansi_
  std::string ansi_;
};

}  // namespace Platform
