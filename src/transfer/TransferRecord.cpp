#include "transfer/TransferRecord.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/DirectoryReader.h"
#include "files/FolderTreeWalk.h"
#include "mounts/FileSystemQuirks.h"
#include "transfer/RecordFile.h"
#include "transfer/TransferTemporary.h"

namespace {

// The longest target a link keeps in its inode on ext4 (60 bytes with its
// NUL); tmpfs keeps up to 128 there.
constexpr qsizetype kPieceBytes = 59;

// The name of piece `number` of the record of `mark`: the first piece is
// the record's own name, the others ".<number>" after it.
QByteArray pieceName(std::string_view mark, int number) {
  const QByteArray name = TransferRecord::nameFor(mark);
  return number == 0 ? name : name + '.' + QByteArray::number(number);
}

// Whether an entry of `folderFd` that reads `owner` may have been made by
// one of `makers` (on a drive that keeps no owners, by anyone).
bool isMaker(int folderFd, uid_t owner, TransferRecord::Makers makers) {
  return FileSystemQuirks::mayBeOwn(folderFd, owner) || (makers == TransferRecord::Makers::thisUserOrRoot && owner == 0);
}

// The text of the link `name` of `folderFd` when it is one this process's
// user (or root, as `makers` allows) owns; none otherwise.
std::optional<QByteArray> ownLinkText(int folderFd, const char* name,
                                      TransferRecord::Makers makers = TransferRecord::Makers::thisUser) {
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_UID, status) != 0) return std::nullopt;
  if (!S_ISLNK(status.stx_mode) || !isMaker(folderFd, status.stx_uid, makers)) return std::nullopt;
  char text[PATH_MAX];
  const ssize_t length = ::readlinkat(folderFd, name, text, sizeof text);
  if (length <= 0 || size_t(length) >= sizeof text) return std::nullopt;
  return QByteArray(text, length);
}

// Removes the pieces after the first, from `from` on, up to the first
// missing one.
void dropPiecesFrom(int folderFd, std::string_view mark, int from) {
  for (int number = from; ::unlinkat(folderFd, pieceName(mark, number).constData(), 0) == 0; ++number) {
  }
}

}  // namespace

namespace TransferRecord {

QByteArray nameFor(std::string_view mark) {
  const std::string_view prefix = TransferTemporary::kNamePrefix;
  return QByteArray(prefix.data(), qsizetype(prefix.size())) + QByteArray(mark.data(), qsizetype(mark.size()));
}

std::string_view markOfPiece(std::string_view name) {
  if (!name.starts_with(TransferTemporary::kNamePrefix)) return {};
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size() || dot < TransferTemporary::kNamePrefix.size()) return {};
  for (char digit : name.substr(dot + 1))
    if (digit < '0' || digit > '9') return {};
  return name.substr(TransferTemporary::kNamePrefix.size(), dot - TransferTemporary::kNamePrefix.size());
}

bool fitsOneEntry(const QByteArray& text) { return text.size() <= kPieceBytes; }

int make(int folderFd, std::string_view mark, const QByteArray& text) {
  // The pieces after the first are made first, so that a record stands
  // under its name only once it is whole.
  const int pieces = int((text.size() + kPieceBytes - 1) / kPieceBytes);
  for (int number = pieces - 1; number >= 0; --number) {
    const QByteArray piece = text.mid(number * kPieceBytes, kPieceBytes);
    if (::symlinkat(piece.constData(), folderFd, pieceName(mark, number).constData()) == 0) continue;
    const int error = errno;
    for (int made = number + 1; made < pieces; ++made) ::unlinkat(folderFd, pieceName(mark, made).constData(), 0);
    // A file system without links (FAT, exFAT) keeps the whole text in one
    // small file.
    if (number == pieces - 1 && RecordFile::refusesLinks(error))
      return RecordFile::make(folderFd, pieceName(mark, 0).constData(), text);
    return error;
  }
  return 0;
}

int makeEmpty(int folderFd, std::string_view mark) { return RecordFile::make(folderFd, nameFor(mark).constData(), {}); }

std::optional<QByteArray> read(int folderFd, std::string_view mark, Makers makers) {
  const QByteArray first = pieceName(mark, 0);
  std::optional<QByteArray> text = ownLinkText(folderFd, first.constData(), makers);
  // A record kept as a file is whole in it.
  if (!text) return RecordFile::read(folderFd, first.constData(), PATH_MAX);
  // A record is a name and a little more; anything longer is not ours.
  for (int number = 1; text->size() < PATH_MAX; ++number) {
    const QByteArray name = pieceName(mark, number);
    FolderTreeWalk::Status status{};
    if (DirectoryReader::statEntry(folderFd, name.constData(), STATX_TYPE, status) == ENOENT) return text;
    const std::optional<QByteArray> piece = ownLinkText(folderFd, name.constData(), makers);
    if (!piece) return std::nullopt;
    *text += *piece;
  }
  return std::nullopt;
}

int drop(int folderFd, std::string_view mark) {
  // The first piece goes first: a record is never read cut short.
  if (::unlinkat(folderFd, pieceName(mark, 0).constData(), 0) != 0) return errno;
  dropPiecesFrom(folderFd, mark, 1);
  return 0;
}

void dropLeftPieces(int folderFd, std::string_view mark) {
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, pieceName(mark, 0).constData(), STATX_TYPE, status) == 0) return;
  for (int number = 1;; ++number) {
    const QByteArray name = pieceName(mark, number);
    if (!ownLinkText(folderFd, name.constData()) || ::unlinkat(folderFd, name.constData(), 0) != 0) return;
  }
}

}  // namespace TransferRecord
