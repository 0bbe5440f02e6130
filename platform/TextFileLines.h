#pragma once

#include <cstddef>
#include <string_view>

#include "platform/TextDecoding.h"
#include "platform/TextLines.h"

namespace Frame {

// A parameter file is read this far and no further: 64 MiB, over three times a file of a million
// entries, so no admin's file comes near it, while a file that has no end (a device that keeps
// streaming) or one of millions of empty lines cannot hold up the run or exhaust its memory.
inline constexpr std::size_t TextFileMaxBytes = std::size_t{64} << 20;

// The lines of a text file fed in pieces of any size: its bytes are decoded as TTextDecoder says,
// and the line rules of TTextLineSplitter apply to the decoded text. No more than maxBytes of the
// file are taken.
class TTextFileLines {
 public:
  explicit TTextFileLines(TWideToAnsiConverter toAnsi, std::size_t maxBytes = TextFileMaxBytes)
      : decoder_(toAnsi), room_(maxBytes) {}

  // Feeds the next bytes and calls onLine(std::string_view) for each line they complete.
  // Returns false once the end-of-file mark has been read, or once the file goes on past maxBytes
  // (CutShort then says so); later bytes are to be left unread. Of a file cut short only the lines
  // that end within maxBytes count: the line the cut falls in may be incomplete.
  template <class OnLine>
  bool Feed(std::string_view bytes, OnLine&& onLine) {
    if (cutShort_) return false;
    if (bytes.size() > room_) {
      cutShort_ = splitter_.Feed(decoder_.Feed(bytes.substr(0, room_)), onLine);
      room_ = 0;
      return false;
    }
    room_ -= bytes.size();
    return splitter_.Feed(decoder_.Feed(bytes), onLine);
  }

  // The physical end of the file: the text held back and a line begun and not ended still count.
  template <class OnLine>
  void Finish(OnLine&& onLine) {
    if (cutShort_) return;
    if (splitter_.Feed(decoder_.Finish(), onLine)) splitter_.Finish(onLine);
  }

  // Whether the file went on past maxBytes before its text ended: it was not read to its end.
  bool CutShort() const { return cutShort_; }

 private:
  TTextDecoder decoder_;
  TTextLineSplitter splitter_;
  std::size_t room_;  // the bytes that may still be fed
  bool cutShort_ = false;
};

}  // namespace Frame
