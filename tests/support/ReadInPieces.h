#pragma once

// Feeds a text to a line reader (the line splitter, or the file reader with its decoding) in
// pieces that end at given cuts, the way the file reader feeds what each read of the file gave:
// the lines must not depend on where the system's reads happen to cut the file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/text/LineForms.h"

namespace TestSupport {

struct Reading {
  std::vector<std::string> lines;  // in the ANSI code page
  // The file reader's lines as written, in UTF-8 where that is not the line itself, else "=".
  std::vector<std::string> written;
  bool stoppedAtEndMark = false;

  bool operator==(const Reading&) const = default;
};

// Once the reader has seen the end mark nothing more is fed, and only a text read to its physical
// end is finished.
template <class Reader>
Reading ReadInPieces(Reader reader, std::string_view text, const std::vector<std::size_t>& cuts) {
  Reading reading;
  const auto onLine = [&reading](const auto& line) {
    if constexpr (std::is_same_v<std::decay_t<decltype(line)>, Platform::TTextLine>) {
      reading.lines.emplace_back(line.Ansi);
      reading.written.emplace_back(line.Utf8 ? *line.Utf8 : "=");
    } else {
      reading.lines.emplace_back(line);
    }
  };
  std::size_t from = 0;
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    const std::size_t to = i < cuts.size() ? cuts[i] : text.size();
    if (!reader.Feed(text.substr(from, to - from), onLine)) {
      reading.stoppedAtEndMark = true;
      return reading;
    }
    from = to;
  }
  reader.Finish(onLine);
  return reading;
}

}  // namespace TestSupport
