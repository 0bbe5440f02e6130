#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Frame {

// Files are read in pieces of this size; the line splitter joins lines that cross pieces.
inline constexpr std::size_t TextFileReadSize = std::size_t{64} * 1024;

// True if a file of that name exists; a directory of that name does not count.
bool IsExistingFile(const std::string& fileName);

// Reads the file as 8-bit text, line by line (the rules of TextLineSplitter), and calls onLine for
// each line. A file that cannot be opened gives no lines; a read error ends the reading with the
// lines read so far. Returns false in either case.
bool ReadTextFileLines(const std::string& fileName,
                       const std::function<void(std::string_view)>& onLine);

}  // namespace Frame
