#pragma once

// Reading a text file by name, through TTextFileSystem, so that what is done with a name and its
// handle can be tried without Windows.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/FileTrust.h"
#include "platform/SystemErrors.h"
#include "platform/text/LineForms.h"
#include "platform/text/TextDecoding.h"

namespace Platform {

// Files are read in pieces of this size; lines and characters that cross pieces are joined.
inline constexpr std::size_t TextFileReadSize = std::size_t{64} * 1024;

// What an open handle leads to, as the system tells it from the handle itself.
enum class THandleKind {
  DiskFile,
  Directory,
  Other,  // a pipe, a console, a device: nothing that holds a file's bytes
};

struct THandleKindAnswer {
  THandleKind Kind = THandleKind::Other;
  unsigned long Error = 0;    // where the system could not tell, why
  unsigned long Links = 1;    // a disk file's hard links
  bool ReparsePoint = false;  // the handle is a reparse point's own (opened as itself)
};

struct TReadAnswer {
  std::size_t Read = 0;  // 0: the end of the file
  unsigned long Error = 0;
};

// What reading a file by name needs from the system: one open of the name, then questions on that
// handle only. File names are UTF-16, as the system's wide calls take them.
class TTextFileSystem {
 public:
  virtual ~TTextFileSystem() = default;
  // Opens the name for reading, a directory too, where its server may learn who is calling but
  // never act as the caller; 0, or the system's error code. Closes any handle opened before.
  // reparsePointItself: a symbolic link or junction is opened as itself, not followed, so that the
  // handle shows it.
  virtual unsigned long Open(const std::u16string& fileName, bool reparsePointItself) = 0;
  virtual THandleKindAnswer Kind() = 0;
  // The file's owner and DACL, read on the open handle.
  virtual TFileSecurityAnswer Security() = 0;
  virtual TReadAnswer Read(std::span<char> buffer) = 0;
  // The converter of UTF-16 text into the system's ANSI code page.
  virtual TWideToAnsiConverter ToAnsi() = 0;
};

enum class TTextFileOutcome {
  NotOpened,     // Error says why: no such name, access denied, shared with no one
  Directory,     // a directory of that name, never read
  NotADiskFile,  // never read: a pipe's server could hold the run for as long as it sends nothing
  NotReadToItsEnd,  // a read failed, or the file went on past TextFileMaxBytes
  Read,             // read to its end
  Refused,          // never read: an elevated reader, and a file that others could change
};

struct TTextFileReading {
  TTextFileOutcome Outcome = TTextFileOutcome::NotOpened;
  unsigned long Error = 0;  // the system's error code for an outcome other than Read or Directory
  TFileTrust Trust;         // a disk file's: whether only an administrator could have written it
};

// Who reads: an elevated reader reads only what an administrator could have written.
struct TReader {
  bool Elevated = true;
  std::string UserSid;  // string form; empty where unknown
};

// ERROR_NOT_SUPPORTED: what a handle that is not a disk file reports where the system said nothing
// worse.
inline constexpr unsigned long NotADiskFileError = NotSupported;

// Opens the file once and, where the handle is a disk file, judges its owner and DACL on that
// handle (JudgeFileSecurity): an elevated reader opens a reparse point as itself and refuses a file
// that fails, reading nothing of it (ERROR_INVALID_OWNER); any other reader reads it, and the
// reading tells the fault. It reads a file as text, line by line (the rules of TTextFileLines: a
// UTF-16LE or UTF-8 file with a byte-order mark, or a well-formed UTF-8 one without, is Unicode,
// each line converted strictly to the ANSI code page as well; any other file is 8-bit text), and
// calls onLine for each line. A read error ends the reading with the lines read so far, and a file
// longer than TextFileMaxBytes gives the lines that end within them.
TTextFileReading ReadTextFileLines(TTextFileSystem& system, const std::u16string& fileName,
                                   const TReader& reader,
                                   const std::function<void(const TTextLine&)>& onLine);

}  // namespace Platform
