#pragma once

// A fuzzer's text and where to cut it, for reading it in pieces (tests/support/ReadInPieces.h) as
// the file reader is fed them.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fuzz {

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
