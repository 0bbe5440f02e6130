#include "shared/ParamFiles.h"

#include <algorithm>
#include <new>

#include "platform/SystemErrors.h"
#include "platform/text/Utf8.h"
#include "shared/AnsiText.h"
#include "shared/ParamList.h"

namespace Quennick {
namespace {

// Only a to z, as everywhere the store compares without regard to case.
bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
  const auto upper = [](char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  };
  // Both ends given: a text shorter than the prefix is no match, and nothing is read past its end.
  const std::u16string_view head = text.substr(0, prefix.size());
  return std::equal(head.begin(), head.end(), prefix.begin(), prefix.end(),
                    [&](char16_t a, char16_t b) { return upper(a) == upper(b); });
}

// An ANSI directory with its trailing "\", as the wide calls spell it.
std::u16string WideDir(std::string dir, TParamFilesSystem& files, LeadByteTest isLeadByte) {
  AddTrailingBackslash(dir, isLeadByte);
  return files.FromAnsi(dir);
}

}  // namespace

TParamFilesSystem::TReading ReadParamFileLines(
    Platform::TTextFileSystem& system, const std::u16string& fileName,
    const Platform::TReader& reader,
    const std::function<void(const Platform::TTextLine&)>& onLine) {
  using Platform::TTextFileOutcome;
  const Platform::TTextFileReading reading =
      Platform::ReadTextFileLines(system, fileName, reader, onLine);
  switch (reading.Outcome) {
    case TTextFileOutcome::NotOpened:
      if (reading.Error == Platform::FileNotFound || reading.Error == Platform::PathNotFound) {
        return {.Fate = TFileFate::NotFound, .SystemError = reading.Error};
      }
      // A file someone else holds unshared is there; any other refusal leaves that open.
      return {.Fate = reading.Error == Platform::SharingViolation ? TFileFate::NotReadToItsEnd
                                                                  : TFileFate::NotLookedAt,
              .SystemError = reading.Error};
    case TTextFileOutcome::Directory:
      return {.Fate = TFileFate::IsADirectory};
    case TTextFileOutcome::NotADiskFile:
      return {.Fate = TFileFate::NotReadToItsEnd, .SystemError = reading.Error};
    case TTextFileOutcome::NotReadToItsEnd:
      return {
          .Fate = TFileFate::NotReadToItsEnd, .SystemError = reading.Error, .Trust = reading.Trust};
    case TTextFileOutcome::Refused:
      return {.Fate = TFileFate::Refused, .SystemError = reading.Error, .Trust = reading.Trust};
    case TTextFileOutcome::Read:
      break;
  }
  return {.Fate = TFileFate::Read, .Trust = reading.Trust};
}

std::u16string ProgramParamFileName(std::u16string_view programFilePath) {
  // In UTF-16 no unit of another character is that of "\".
  std::u16string_view name = programFilePath.substr(
      0, programFilePath.size() - std::min<std::size_t>(3, programFilePath.size()));
  if (const std::size_t slash = name.rfind(u'\\'); slash != std::u16string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  return std::u16string(name) + u"PAR";
}

void ReadParamFiles(TParamList& list, const std::u16string& dir, TParamFilesSystem& files,
                    TParamSources& sources) {
  const auto appendLine = [&list, &files](const Platform::TTextLine& line) {
    if (line.Utf8) {
      list.AppendItem(line.Ansi, *line.Utf8);
      return;
    }
    const std::size_t first = list.EntryCount();
    list.AppendItem(line.Ansi);
    // Entry by entry, so that no conversion can move a cut; ASCII reads the same in every code
    // page.
    for (std::size_t index = first; index < list.EntryCount(); ++index) {
      if (!Platform::IsAscii(list.Entry(index))) {
        list.SetAsWritten(index, Platform::Utf8Of(files.FromAnsi(list.Entry(index))));
      }
    }
  };
  // The program's own file first, then the common one.
  for (const bool common : {false, true}) {
    const std::u16string name = dir + (common ? std::u16string(CommonParamFileName)
                                              : ProgramParamFileName(files.ProgramFilePath()));
    const std::size_t firstEntry = list.EntryCount();
    TParamFilesSystem::TReading reading;
    try {
      reading = files.ReadLines(name, appendLine);
    } catch (const std::bad_alloc&) {
      // A file too large for the memory left: the run goes on with the entries read before.
      reading = {.Fate = TFileFate::NotReadToItsEnd, .SystemError = Platform::OutOfMemory};
    }
    RecordSource(sources, list, firstEntry,
                 {.Name = Platform::Utf8Of(name),
                  .Fate = reading.Fate,
                  .SystemError = reading.SystemError,
                  .Trust = reading.Trust,
                  .Common = common});
  }
  ForgetRemovedEntries(sources, KeepLastPathEntry(list));
}

std::u16string ResolveParamDir(TParamStore& store, std::string fallback, TParamFilesSystem& files,
                               LeadByteTest isLeadByte) {
  auto& [list, sources] = store;
  // Only the command line's entries are in the list yet: its first "Path=" names the directory.
  std::u16string dir;
  std::string named = GetParamValue(list, PathKey);
  const bool fromPath = !named.empty();
  if (fromPath) {
    dir = WideDir(std::move(named), files, isLeadByte);
  } else {
    // The program's own directory, with its "\", exactly as the system names it.
    dir = files.ProgramFilePath();
    const std::size_t lastBackslash = dir.rfind(u'\\');
    dir.resize(lastBackslash == std::u16string::npos ? 0 : lastBackslash + 1);
    if (StartsWithIgnoringAsciiCase(dir, BuildOutputDir)) {
      dir = WideDir(std::move(fallback), files, isLeadByte);
    }
  }
  const std::size_t firstFile = sources.size();
  ReadParamFiles(list, dir, files, sources);
  for (std::size_t file = firstFile; file < sources.size(); ++file) {
    sources[file].FolderFromPath = fromPath;
  }

  // A "Path=" that the files bring in is not followed; it only names the directory returned.
  if (std::string last = GetParamValue(list, PathKey); !last.empty()) {
    dir = WideDir(std::move(last), files, isLeadByte);
  }
  return dir;
}

}  // namespace Quennick
