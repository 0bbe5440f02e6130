#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Cuts the bytes of a text file into lines, fed in pieces of any size:
// - a line ends at a CR byte, and an LF directly after that CR belongs to the line end;
//   an LF anywhere else is an ordinary byte of the line;
// - the text ends at the first byte 26 (the end-of-file mark) or at the physical end;
// - a last line without a line end counts; nothing follows a final line end;
// - every other byte, NUL included, is kept.
class TTextLineSplitter {
 public:
  // Feeds the next bytes and calls onLine(std::string_view) for each line they complete.
  // Returns false once the text has ended (the end-of-file mark read, or Finish called); later
  // bytes are to be left unread, and are.
  template <class OnLine>
  bool Feed(std::string_view bytes, OnLine&& onLine);

  // The physical end of the file: a line begun and not ended still counts. The text ends here, if
  // the end mark did not end it before; later calls hand on nothing.
  template <class OnLine>
  void Finish(OnLine&& onLine);

 private:
  std::string pending_;  // the start of a line that the bytes fed so far have not ended
  bool lineBegun_ = false;
  bool afterCr_ = false;
  bool ended_ = false;
};

template <class OnLine>
bool TTextLineSplitter::Feed(std::string_view bytes, OnLine&& onLine) {
  if (ended_) return false;
  std::size_t pos = 0;
  if (afterCr_ && !bytes.empty()) {
    afterCr_ = false;
    if (bytes.front() == '\n') pos = 1;
  }
  while (pos < bytes.size()) {
    std::size_t stop = pos;
    while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\x1a') ++stop;
    if (stop == bytes.size()) {
      pending_.append(bytes.substr(pos));
      lineBegun_ = true;
      return true;
    }
    const std::string_view piece = bytes.substr(pos, stop - pos);
    if (bytes[stop] == '\x1a') {
      pending_.append(piece);
      lineBegun_ = lineBegun_ || !piece.empty();
      Finish(onLine);
      return false;
    }
    // A CR: the line is complete. Lines that lie whole in these bytes are handed on uncopied.
    if (pending_.empty()) {
      onLine(piece);
    } else {
      pending_.append(piece);
      onLine(std::string_view(pending_));
      pending_.clear();
    }
    lineBegun_ = false;
    pos = stop + 1;
    if (pos == bytes.size()) {
      afterCr_ = true;
    } else if (bytes[pos] == '\n') {
      ++pos;
    }
  }
  return true;
}

template <class OnLine>
void TTextLineSplitter::Finish(OnLine&& onLine) {
  if (!ended_ && lineBegun_) onLine(std::string_view(pending_));
  ended_ = true;
}

}  // namespace Platform
