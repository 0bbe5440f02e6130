#pragma once

// The ways the tests cut a text into the pieces that a reader is fed, as the system's reads may
// cut a file anywhere. A chunking is given by its cuts: the ascending positions where one piece
// ends and the next begins.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Chunkings {

using Cuts = std::vector<std::size_t>;

// Calls check(cuts) for every chunking of a short text (each inner position cut or not), and for
// every chunking of a longer one into two or three pieces.
template <class Check>
void ForEachChunking(std::size_t size, Check&& check) {
  if (size <= 12) {
    // The empty text has just one chunking.
    const unsigned chunkings = size == 0 ? 1U : 1U << (size - 1);
    for (unsigned mask = 0; mask < chunkings; ++mask) {
      Cuts cuts;
      for (std::size_t pos = 1; pos < size; ++pos) {
        if ((mask >> (pos - 1)) & 1U) cuts.push_back(pos);
      }
      check(cuts);
    }
    return;
  }
  for (std::size_t first = 1; first < size; ++first) {
    check(Cuts{first});
    for (std::size_t second = first + 1; second < size; ++second) check(Cuts{first, second});
  }
}

// The text in pieces of pieceSize bytes, the last one shorter if need be.
inline Cuts EvenCuts(std::string_view text, std::size_t pieceSize) {
  Cuts cuts;
  for (std::size_t pos = pieceSize; pos < text.size(); pos += pieceSize) cuts.push_back(pos);
  return cuts;
}

// Names a chunking in a failure message.
inline std::string Describe(const Cuts& cuts) {
  std::string text = "cut at:";
  for (std::size_t cut : cuts) text += " " + std::to_string(cut);
  return text;
}

}  // namespace Chunkings
