#pragma once

#include <string_view>

#include "platform/TextDecoding.h"
#include "platform/TextLines.h"

namespace Frame {

// The lines of a text file fed in pieces of any size: its bytes are decoded as TextDecoder says,
// and the line rules of TextLineSplitter apply to the decoded text.
class TextFileLines {
 public:
  explicit TextFileLines(WideToAnsi toAnsi) : decoder_(toAnsi) {}

  // Feeds the next bytes and calls onLine(std::string_view) for each line they complete.
  // Returns false once the end-of-file mark has been read; later bytes are to be left unread.
  template <class OnLine>
  bool Feed(std::string_view bytes, OnLine&& onLine) {
    return splitter_.Feed(decoder_.Feed(bytes), onLine);
  }

  // The physical end of the file: the text held back and a line begun and not ended still count.
  template <class OnLine>
  void Finish(OnLine&& onLine) {
    if (splitter_.Feed(decoder_.Finish(), onLine)) splitter_.Finish(onLine);
  }

 private:
  TextDecoder decoder_;
  TextLineSplitter splitter_;
};

}  // namespace Frame
