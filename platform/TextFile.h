#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Frame {

// Files are read in pieces of this size; lines and characters that cross pieces are joined.
inline constexpr std::size_t TextFileReadSize = std::size_t{64} * 1024;

// File names are UTF-16, as the system's wide calls take them, so that any name can be spelt.

// True if a file of that name exists; a directory of that name does not count.
bool IsExistingFile(const std::u16string& fileName);

// Reads the file as text, line by line (the rules of TextFileLines: a UTF-16LE file with a
// byte-order mark is converted to the ANSI code page, a UTF-8 one loses its mark, any other file
// is 8-bit text), and calls onLine for each line. A file that cannot be opened gives no lines; a
// read error ends the reading with the lines read so far, and a file longer than TextFileMaxBytes
// gives the lines that end within them. Returns false in each of these cases: the file was not
// read to its end.
bool ReadTextFileLines(const std::u16string& fileName,
                       const std::function<void(std::string_view)>& onLine);

}  // namespace Frame
