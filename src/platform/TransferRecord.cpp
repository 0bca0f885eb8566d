/*
 * Keeps a short text per mark as the target of a symbolic link, with make, read and drop all
 * reaching it through the name nameFor builds.
 */
#include "platform/TransferRecord.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DirectoryReader.h"
#include "platform/FolderTreeWalk.h"
#include "platform/TransferTemporary.h"

namespace TransferRecord {

QByteArray nameFor(std::string_view mark) {
  const std::string_view prefix = TransferTemporary::kNamePrefix;
  // Lengths are passed because a view's bytes need not end in a zero.
  return QByteArray(prefix.data(), qsizetype(prefix.size())) + QByteArray(mark.data(), qsizetype(mark.size()));
}

int make(int folderFd, std::string_view mark, const QByteArray& text) {
  // The text is stored up to its first zero byte; an empty one fails with ENOENT.
  return ::symlinkat(text.constData(), folderFd, nameFor(mark).constData()) == 0 ? 0 : errno;
}

std::optional<QByteArray> read(int folderFd, std::string_view mark) {
  const QByteArray name = nameFor(mark);
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, name.constData(), STATX_TYPE | STATX_UID, status) != 0) return std::nullopt;
  if (!S_ISLNK(status.stx_mode) || status.stx_uid != ::geteuid()) return std::nullopt;
  // A record is a name and a little more; anything longer is not ours.
  char text[PATH_MAX];
  const ssize_t length = ::readlinkat(folderFd, name.constData(), text, sizeof text);
  // readlinkat cuts a long target silently, so a completely filled buffer counts as too long.
  if (length <= 0 || size_t(length) >= sizeof text) return std::nullopt;
  return QByteArray(text, length);
}

int drop(int folderFd, std::string_view mark) {
  // Type and owner, which read checks, are not looked at here.
  return ::unlinkat(folderFd, nameFor(mark).constData(), 0) == 0 ? 0 : errno;
}

}  // namespace TransferRecord
