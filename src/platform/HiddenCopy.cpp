/*
 * Builds the copy beside its destination and renames it as the last step, within one folder, so
 * the final name appears with the whole tree already behind it. On success make leaves the hidden
 * copy for its caller to rename or remove, and copyItem does one or the other.
 */
#include "platform/HiddenCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/DirectoryReader.h"
#include "platform/ItemCopier.h"
#include "platform/ItemLocation.h"
#include "platform/NoReplaceRename.h"
#include "platform/TransferTemporary.h"
#include "platform/TreeRemoval.h"
#include "platform/TreeSummary.h"

namespace {
// How many hidden names a copy tries before it gives up.
constexpr int kHiddenNameTries = 8;
}  // namespace

namespace HiddenCopy {

FileOperationOutcome make(const ItemLocation& from, const ItemLocation& to, TreeSummary& sourceAsRead,
                          const std::atomic<bool>* abandon) {
  FileOperationOutcome outcome;
  QByteArray hidden;
  for (int attempt = 0; attempt < kHiddenNameTries; ++attempt) {
    hidden = to.siblingPath(TransferTemporary::makeName());
    outcome = ItemCopier::copyItem(from.path(), hidden, sourceAsRead, abandon);
    // Only a clash on the hidden name itself earns another try; EEXIST deeper in the tree, any
    // other error or success ends the loop.
    if (outcome.errnum != EEXIST || outcome.path != hidden) break;
  }
  // A failure inside the copy is told at the destination's own name, which
  // the user chose, not at the hidden one.
  if (!outcome.succeeded() && (outcome.path == hidden || outcome.path.startsWith(hidden + '/')))
    outcome.path = to.path() + outcome.path.mid(hidden.size());
  // With hidden /d/.t and destination /d/b, a failure at /d/.t/c is now told as /d/b/c.
  return outcome;
}

FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination,
                              const std::atomic<bool>* abandon) {
  const ItemLocation from(source);
  if (from.error()) return FileOperationOutcome::failure(from.error(), source);
  const ItemLocation to(destination);
  if (to.error()) return FileOperationOutcome::failure(to.error(), destination);
  FolderTreeWalk::Status status{};
  // Spares a full copy when the name is already taken; the rename below still decides, as the name
  // may appear meanwhile.
  if (DirectoryReader::statEntry(to.parentFd(), to.name(), STATX_TYPE, status) == 0)
    return FileOperationOutcome::failure(EEXIST, to.path());
  // Refills status with the source's type, which the rename needs.
  if (int error = DirectoryReader::statEntry(from.parentFd(), from.name(), STATX_TYPE, status))
    return FileOperationOutcome::failure(error, source);

  TreeSummary asRead;
  const FileOperationOutcome copied = make(from, to, asRead, abandon);
  if (!copied.succeeded()) return copied;
  const ItemLocation hidden(copied.path);
  if (int error = NoReplaceRename::rename(to.parentFd(), hidden.name(), to.parentFd(), to.name(), S_ISDIR(status.stx_mode))) {
    // The rename's error is the one told, whatever comes of this removal.
    TreeRemoval::remove(to.parentFd(), hidden.name());
    return FileOperationOutcome::failure(error, error == EEXIST ? to.path() : copied.path);
  }
  return FileOperationOutcome::success(to.path());
}

}  // namespace HiddenCopy
