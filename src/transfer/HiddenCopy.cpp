#include "transfer/HiddenCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/DirectoryReader.h"
#include "files/ItemLocation.h"
#include "files/TreeRemoval.h"
#include "runtime/PathBytes.h"
#include "transfer/CopiedLinks.h"
#include "transfer/ItemCopier.h"
#include "transfer/NoReplaceRename.h"
#include "transfer/TransferRecord.h"
#include "transfer/TransferTemporary.h"
#include "transfer/TreeSummary.h"

namespace {
// How many hidden names a copy tries before it gives up.
constexpr int kHiddenNameTries = 8;

// The mark of the hidden copy at `hiddenPath`.
std::string markOf(const QByteArray& hiddenPath) {
  return PathBytes::lastComponent(hiddenPath).mid(qsizetype(TransferTemporary::kPrefix.size())).toStdString();
}

}  // namespace

namespace HiddenCopy {

FileOperationOutcome make(const ItemLocation& from, const ItemLocation& to, TreeSummary& sourceAsRead,
                          const std::atomic<bool>* abandon, CopiedLinks* links, const QByteArray& givenMark,
                          const QByteArray& sourceName) {
  FileOperationOutcome outcome;
  QByteArray hidden;
  const int tries = givenMark.isEmpty() ? kHiddenNameTries : 1;
  const QByteArray recordText = sourceName.isEmpty() ? QByteArray(to.name()) : QByteArray(to.name()) + '/' + sourceName;
  for (int attempt = 0; attempt < tries; ++attempt) {
    const QByteArray mark = givenMark.isEmpty() ? TransferTemporary::makeMark() : givenMark;
    if (int error = TransferRecord::make(to.parentFd(), mark.toStdString(), recordText)) {
      // Its first entry there: a folder that refuses it refuses the copy,
      // which never made the destination.
      outcome = FileOperationOutcome::refusedByFolder(error) ? FileOperationOutcome::notWritten(error, to.parentPath())
                                                             : FileOperationOutcome::failure(error, to.path());
      if (error == EEXIST) continue;
      break;
    }
    hidden = to.siblingPath(TransferTemporary::partialName(mark));
    outcome = ItemCopier::copyItem(from.path(), hidden, sourceAsRead, abandon, links);
    // A failed copy took back what it made.
    if (!outcome.succeeded()) TransferRecord::drop(to.parentFd(), mark.toStdString());
    if (outcome.errnum != EEXIST || outcome.path != hidden) break;
  }
  // A failure inside the copy is told at the destination's own name, which
  // the user chose, not at the hidden one.
  if (!outcome.succeeded() && !hidden.isEmpty() && (outcome.path == hidden || outcome.path.startsWith(hidden + '/')))
    outcome.path = to.path() + outcome.path.mid(hidden.size());
  return outcome;
}

bool isWhole(const ItemLocation& to, const QByteArray& hiddenPath, const TreeSummary& sourceAsRead) {
  TreeSummary copy;
  return TreeSummary::of(to.parentFd(), PathBytes::lastComponent(hiddenPath).constData(), copy) == 0 && copy == sourceAsRead;
}

FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon, CopiedLinks* links) {
  return copyItem(source, destination, {}, abandon, links);
}

FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination, const AfterCopied& afterCopied,
                              const std::atomic<bool>* abandon, CopiedLinks* links) {
  const ItemLocation from(source);
  if (from.error()) return FileOperationOutcome::failure(from.error(), source);
  const ItemLocation to(destination);
  if (to.error()) return FileOperationOutcome::failure(to.error(), destination);
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(to.parentFd(), to.name(), STATX_TYPE, status) == 0)
    return FileOperationOutcome::failure(EEXIST, to.path());
  if (int error = DirectoryReader::statEntry(from.parentFd(), from.name(), STATX_TYPE, status))
    return FileOperationOutcome::failure(error, source);

  TreeSummary asRead;
  const FileOperationOutcome copied = make(from, to, asRead, abandon, links);
  if (!copied.succeeded()) return copied;
  if (afterCopied) afterCopied(copied.path);
  // What lay hidden may have lost entries or data since it was made.
  if (!isWhole(to, copied.path, asRead)) {
    takeBack(to, copied.path);
    return FileOperationOutcome::notWhole(to.path());
  }
  if (int error = putInPlace(to, copied.path, S_ISDIR(status.stx_mode), links)) {
    takeBack(to, copied.path);
    return FileOperationOutcome::failure(error, to.path());
  }
  FileOperationOutcome inPlace = FileOperationOutcome::success(to.path());
  inPlace.namesCopiedApart = copied.namesCopiedApart;
  return inPlace;
}

int putInPlace(const ItemLocation& to, const QByteArray& hiddenPath, bool folder, CopiedLinks* links, bool keepRecord) {
  const QByteArray hidden = PathBytes::lastComponent(hiddenPath);
  // The times the copy has, the source's, stay through the rename (see
  // NoReplaceRename), as `cp -a` and `mv` leave them. A claim on the name
  // carries the copy's mark, which its record carries too.
  if (int error = NoReplaceRename::rename(to.parentFd(), hidden.constData(), to.parentFd(), to.name(), folder,
                                          QByteArray::fromStdString(markOf(hiddenPath))))
    return error;
  if (!keepRecord) dropRecord(to, hiddenPath);
  if (links) links->keep(to.parentFd(), hidden.toStdString(), to.name());
  return 0;
}

void dropRecord(const ItemLocation& to, const QByteArray& hiddenPath) {
  TransferRecord::drop(to.parentFd(), markOf(hiddenPath));
}

void takeBack(const ItemLocation& to, const QByteArray& hiddenPath) {
  if (TreeRemoval::remove(to.parentFd(), PathBytes::lastComponent(hiddenPath).constData()) == 0)
    TransferRecord::drop(to.parentFd(), markOf(hiddenPath));
}

}  // namespace HiddenCopy
