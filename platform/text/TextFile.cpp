#include "platform/text/TextFile.h"

#include <vector>

#include "platform/text/FileBytesToLines.h"

namespace Platform {

TTextFileReading ReadTextFileLines(TTextFileSystem& system, const std::u16string& fileName,
                                   const TReader& reader,
                                   const std::function<void(const TTextLine&)>& onLine) {
  // The name is opened once and never looked up first: a look-up would open it too, and without
  // the open's limits on what a pipe's server may do with the caller's account.
  if (const unsigned long error = system.Open(fileName, reader.Elevated); error != 0) {
    return {.Outcome = TTextFileOutcome::NotOpened, .Error = error};
  }
  const THandleKindAnswer kind = system.Kind();
  if (kind.Kind == THandleKind::Directory) return {.Outcome = TTextFileOutcome::Directory};
  if (kind.Kind != THandleKind::DiskFile) {
    return {.Outcome = TTextFileOutcome::NotADiskFile,
            .Error = kind.Error != NoError ? kind.Error : NotADiskFileError};
  }
  // Judged on the handle that is read, so that no file can be swapped in between.
  TFileSecurityAnswer security = system.Security();
  if (security.Security) {
    security.Security->Links = kind.Links;
    security.Security->ReparsePoint = kind.ReparsePoint;
  }
  const TFileTrust trust = JudgeFileSecurity(security, reader.UserSid);
  if (trust.Fault != TTrustFault::None && reader.Elevated) {
    return {.Outcome = TTextFileOutcome::Refused, .Error = InvalidOwner, .Trust = trust};
  }

  TTextFileLines lines(system.ToAnsi());
  std::vector<char> buffer(TextFileReadSize);
  while (true) {
    const TReadAnswer answer = system.Read(buffer);
    if (answer.Error != 0) {
      // The lines already handed on stay; the unfinished one is dropped.
      return {.Outcome = TTextFileOutcome::NotReadToItsEnd, .Error = answer.Error, .Trust = trust};
    }
    if (answer.Read == 0) break;
    // Stopped at the end mark the text has ended; stopped at the limit it has not.
    if (!lines.Feed(std::string_view(buffer.data(), answer.Read), onLine)) {
      if (lines.CutShort()) {
        return {
            .Outcome = TTextFileOutcome::NotReadToItsEnd, .Error = FileTooLarge, .Trust = trust};
      }
      return {.Outcome = TTextFileOutcome::Read, .Trust = trust};
    }
  }
  lines.Finish(onLine);
  return {.Outcome = TTextFileOutcome::Read, .Trust = trust};
}

}  // namespace Platform
