#pragma once

// Reading a fuzzer's text in pieces, as the file reader is fed them: the lines must not depend on
// where the system's reads happen to cut the file.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fuzz {

struct Reading {
  std::vector<std::string> lines;
  bool stoppedAtEndMark = false;

  bool operator==(const Reading&) const = default;
};

// Feeds the text to reader in pieces that end at the cuts, the way the file reader does: once the
// end mark is seen nothing more is fed, and only a text read to its physical end is finished.
template <class Reader>
Reading ReadInPieces(Reader reader, std::string_view text, const std::vector<std::size_t>& cuts) {
  Reading reading;
  const auto onLine = [&reading](std::string_view line) { reading.lines.emplace_back(line); };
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

// The input is the text, followed at its end by up to four places where to cut it.
struct CutText {
  std::string text;
  std::vector<std::size_t> cuts;
};

inline CutText ConsumeCutText(FuzzedDataProvider& input) {
  std::vector<std::size_t> cuts(input.ConsumeIntegralInRange<std::size_t>(0, 4));
  for (std::size_t& cut : cuts) cut = input.ConsumeIntegral<std::size_t>();
  std::string text = input.ConsumeRemainingBytesAsString();
  for (std::size_t& cut : cuts) cut %= text.size() + 1;
  std::sort(cuts.begin(), cuts.end());
  return {std::move(text), std::move(cuts)};
}

// A cut before every byte: the first piece is empty, then one byte at a time.
inline std::vector<std::size_t> EveryByte(std::size_t size) {
  std::vector<std::size_t> cuts(size);
  for (std::size_t i = 0; i < size; ++i) cuts[i] = i;
  return cuts;
}

}  // namespace Fuzz
