#include "platform/TextFile.h"

#include <vector>

#include "platform/TextFileLines.h"

namespace Frame {

TTextFileReading ReadTextFileLines(TTextFileSystem& system, const std::u16string& fileName,
                                   const std::function<void(const TTextLine&)>& onLine) {
  // The name is opened once and never looked up first: a look-up would open it too, and without
  // the open's limits on what a pipe's server may do with the caller's account.
  if (const unsigned long error = system.Open(fileName); error != 0) {
    return {.Outcome = TTextFileOutcome::NotOpened, .Error = error};
  }
  const THandleKindAnswer kind = system.Kind();
  if (kind.Kind == THandleKind::Directory) return {.Outcome = TTextFileOutcome::Directory};
  if (kind.Kind != THandleKind::DiskFile) {
    return {.Outcome = TTextFileOutcome::NotADiskFile,
            .Error = kind.Error != NoError ? kind.Error : NotADiskFileError};
  }

  TTextFileLines lines(system.ToAnsi());
  std::vector<char> buffer(TextFileReadSize);
  while (true) {
    const TReadAnswer answer = system.Read(buffer);
    if (answer.Error != 0) {
      // The lines already handed on stay; the unfinished one is dropped.
      return {.Outcome = TTextFileOutcome::NotReadToItsEnd, .Error = answer.Error};
    }
    if (answer.Read == 0) break;
    // Stopped at the end mark the text has ended; stopped at the limit it has not.
    if (!lines.Feed(std::string_view(buffer.data(), answer.Read), onLine)) {
      if (lines.CutShort()) {
        return {.Outcome = TTextFileOutcome::NotReadToItsEnd, .Error = FileTooLarge};
      }
      return {.Outcome = TTextFileOutcome::Read};
    }
  }
  lines.Finish(onLine);
  return {.Outcome = TTextFileOutcome::Read};
}

}  // namespace Frame
