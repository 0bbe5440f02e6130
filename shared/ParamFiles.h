#pragma once

// The parameter files: the program's own ("Tool.PAR" for "Tool.exe") and the common
// "AllProg.PAR", read from the parameter directory into the parameter list at start-up, one entry
// per line. Nothing here touches the system itself; it goes through TParamFilesSystem.
//
// File names are UTF-16, as the system's wide calls take them: the program's own folder and name
// are used exactly as the system reports them, whatever characters they hold, while a "Path="
// folder is ANSI text, read as the code page spells it.

#include <functional>
#include <string>
#include <string_view>

#include "platform/text/LineForms.h"
#include "platform/text/TextFile.h"
#include "shared/AnsiText.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"

namespace Quennick {

inline constexpr std::u16string_view CommonParamFileName = u"AllProg.PAR";

// A program whose directory begins with this (ignoring case) is a build of our own; it reads its
// parameter files from the fallback directory instead of from beside itself.
inline constexpr std::u16string_view BuildOutputDir = u"D:\\Vardek\\Output";

// The parameter list and the record of where its entries came from, filled together.
struct TParamStore {
  TParamList List;
  TParamSources Sources;  // the command line first, then each parameter file looked for
};

// What reading the parameter files needs from the system.
class TParamFilesSystem {
 public:
  virtual ~TParamFilesSystem() = default;
  // The program file's full path, exactly as the system reports the module's file name.
  virtual std::u16string ProgramFilePath() = 0;
  // Text in the ANSI code page (a "Path=" folder, an 8-bit file's entry), as the wide calls spell
  // it.
  virtual std::u16string FromAnsi(std::string_view ansi) = 0;
  // Hands each line of the named file to onLine, in the ANSI code page and, for a Unicode file, as
  // written, if a file of that name exists (a directory does not count), and says what became of
  // the file. A file that cannot be read to its end gives what could be read of it, or nothing.
  struct TReading {
    TFileFate Fate = TFileFate::NotFound;
    unsigned long SystemError = 0;  // where the system gave one
    Platform::TFileTrust Trust;     // a file's: whether only an administrator could have written it
  };
  virtual TReading ReadLines(const std::u16string& fileName,
                             const std::function<void(const Platform::TTextLine&)>& onLine) = 0;
};

// Reads a parameter file through the system's file calls (the one open of its name, then its
// handle) and tells its fate as TParamFilesSystem::ReadLines does. An elevated reader refuses a
// file that someone other than an administrator could have written (Platform::ReadTextFileLines).
TParamFilesSystem::TReading ReadParamFileLines(
    Platform::TTextFileSystem& system, const std::u16string& fileName,
    const Platform::TReader& reader, const std::function<void(const Platform::TTextLine&)>& onLine);

// The program's own parameter file name: the file name of the program with its last three
// characters replaced by "PAR" ('C:\Tools\Tool.exe' gives 'Tool.PAR').
std::u16string ProgramParamFileName(std::u16string_view programFilePath);

// Appends the lines of the program's parameter file, then those of "AllProg.PAR", both in dir,
// to the list, each line an item with its text as written (an 8-bit file's entries beyond ASCII
// read in the code page); then keeps only the last entry that holds "Path=". Each file looked for
// is recorded in sources, and every source's place in the list is kept true.
void ReadParamFiles(TParamList& list, const std::u16string& dir, TParamFilesSystem& files,
                    TParamSources& sources);

// Works out the parameter directory (the command line's "Path=", else the program's directory,
// else for a build of our own the fallback), reads the parameter files from it, and returns the
// directory that the entries finally name. isLeadByte tells the characters of the system's ANSI
// code page apart, so that the second byte of one in a "Path=" folder or the fallback is never
// taken for its "\". The store's list holds the command line's entries; the files' entries join
// it, and each file looked for is recorded in its sources, as ReadParamFiles does.
std::u16string ResolveParamDir(TParamStore& store, std::string fallback, TParamFilesSystem& files,
                               LeadByteTest isLeadByte);

}  // namespace Quennick
