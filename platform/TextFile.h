#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/TextLine.h"

namespace Frame {

// Files are read in pieces of this size; lines and characters that cross pieces are joined.
inline constexpr std::size_t TextFileReadSize = std::size_t{64} * 1024;

// File names are UTF-16, as the system's wide calls take them, so that any name can be spelt.

// What the system says of a name: a file, a directory, or neither, with its error code then.
struct TFileLookup {
  bool IsFile = false;
  bool IsDirectory = false;
  unsigned long Error = 0;  // neither: 2 or 3 where there is no such name, else why it is unknown
};

TFileLookup LookUpFile(const std::u16string& fileName);

// Reads the file as text, line by line (the rules of TTextFileLines: a UTF-16LE or UTF-8 file with
// a byte-order mark, or a well-formed UTF-8 one without, is Unicode, each line converted strictly
// to the ANSI code page as well; any other file is 8-bit text), and calls onLine for each line. A
// file that cannot be opened gives no lines; a read error ends the reading with the lines read so
// far, and a file longer than TextFileMaxBytes gives the lines that end within them. Returns 0 once
// the file is read to its end, else the system's error code of the call that failed, or
// ERROR_FILE_TOO_LARGE past the limit (never 0).
unsigned long ReadTextFileLines(const std::u16string& fileName,
                                const std::function<void(const TTextLine&)>& onLine);

}  // namespace Frame
