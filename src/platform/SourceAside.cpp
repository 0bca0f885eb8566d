/*
 * Takes an entry out of its name by renames inside its own folder, in steps that can be undone or
 * finished after an interruption. record() comes first, as setAside() compares against the
 * identity it stores; then putBack() returns the entry, or markMoved() and remove() end it.
 * current_ follows the entry through the renames. The name found on disk tells how far things
 * went: recover() deletes a recorded entry under the moved name and gives one under the aside name
 * a normal name again.
 */
#include "platform/SourceAside.h"

#include <limits.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/DirectoryReader.h"
#include "platform/FolderTreeWalk.h"
#include "platform/NoReplaceRename.h"
#include "platform/NumberedName.h"
#include "platform/TransferRecord.h"
#include "platform/TransferTemporary.h"
#include "platform/TreeRemoval.h"

namespace {

// How many numbered names a source put back tries when its own was taken.
constexpr int kPutBackTries = 1000;

QByteArray asideEntryName(std::string_view prefix, std::string_view mark) {
  return QByteArray(prefix.data(), qsizetype(prefix.size())) + QByteArray(mark.data(), qsizetype(mark.size()));
}

// Names read back from a record pass through here too, so a damaged one cannot point outside the
// folder.
bool isEntryName(const QByteArray& name) {
  return !name.isEmpty() && name.size() <= NAME_MAX && name != "." && name != ".." && !name.contains('/') &&
         !name.contains('\0');
}

// "<device major>:<device minor>:<inode>" of an entry, in hexadecimal.
QByteArray identityText(const FolderTreeWalk::Status& status) {
  // Device 8:1 with inode 255 gives "8:1:ff". A rename within the folder leaves this unchanged, so
  // it still identifies the entry under another name.
  return QByteArray::number(status.stx_dev_major, 16) + ':' + QByteArray::number(status.stx_dev_minor, 16) + ':' +
         QByteArray::number(qulonglong(status.stx_ino), 16);
}

// The same of the entry `name` of `folderFd`; empty when it cannot be examined.
QByteArray identityOf(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, name, STATX_INO, status) != 0) return {};
  return identityText(status);
}

bool entryExists(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  return DirectoryReader::statEntry(folderFd, name, STATX_TYPE, status) == 0;
}

// A record's text is "<identity>/<name>": a name holds no slash.
struct RecordedEntry {
  QByteArray identity;
  QByteArray name;

  // "8:1:ff/notes" splits at its first slash into "8:1:ff" and "notes". A text without a slash,
  // with nothing before it or with an unusable name gives an empty record, which matches no entry.
  static RecordedEntry parse(const QByteArray& text) {
    const qsizetype slash = text.indexOf('/');
    if (slash <= 0) return {};
    RecordedEntry entry{text.left(slash), text.mid(slash + 1)};
    if (!isEntryName(entry.name)) return {};
    return entry;
  }
  bool isEntry(int folderFd, const char* name) const {
    // Without the first test an empty record would equal a missing entry, whose identity is empty
    // as well.
    return !identity.isEmpty() && identityOf(folderFd, name) == identity;
  }
};

// Renames `current` of `folderFd` to `name` or, when that is taken, to the
// first free numbered name; 0 with `restored` set, or errno.
int renameToFreeName(int folderFd, const QByteArray& current, const QByteArray& name, QByteArray& restored) {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(folderFd, current.constData(), STATX_TYPE, status)) return error;
  const bool folder = S_ISDIR(status.stx_mode);
  for (int number = 0; number < kPutBackTries; ++number) {
    const QByteArray candidate = NumberedName::numbered(name, folder, number);
    const int error = NoReplaceRename::rename(folderFd, current.constData(), folderFd, candidate.constData(), folder);
    // Only a taken name leads to the next number. The rename itself finds that out, so a name
    // taken at the last moment is passed over, not replaced.
    if (error == EEXIST) continue;
    if (error == 0) restored = candidate;
    return error;
  }
  return EEXIST;
}

}  // namespace

// One mark joins the aside name, the moved name and the record, so the mark alone is enough to
// find all three.
SourceAside::SourceAside(int parentFd, QByteArray name)
    : parentFd_(parentFd), name_(std::move(name)), mark_(TransferTemporary::makeMark()), current_(name_) {
  aside_ = asideEntryName(TransferTemporary::kAsidePrefix, mark_.toStdString());
  moved_ = asideEntryName(TransferTemporary::kMovedPrefix, mark_.toStdString());
}

int SourceAside::record() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, name_.constData(), STATX_INO, status)) return error;
  identity_ = identityText(status);
  return TransferRecord::make(parentFd_, mark_.toStdString(), identity_ + '/' + name_);
}

void SourceAside::dropRecord() { TransferRecord::drop(parentFd_, mark_.toStdString()); }

int SourceAside::setAside() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, name_.constData(), STATX_TYPE, status)) return error;
  const bool folder = S_ISDIR(status.stx_mode);
  if (int error = NoReplaceRename::rename(parentFd_, name_.constData(), parentFd_, aside_.constData(), folder))
    return error;
  // Set before the check below, so that if the entry cannot be renamed back, putBack() still
  // starts from where it is.
  current_ = aside_;
  // Another entry took the name since it was recorded: the sweep would not
  // know it for the source, so it must not stay aside.
  if (identityOf(parentFd_, aside_.constData()) != identity_) {
    QByteArray restored;
    if (renameToFreeName(parentFd_, aside_, name_, restored) == 0) current_ = restored;
    // Answered whether or not the rename back worked; current_ tells where the entry stands.
    return EAGAIN;
  }
  return 0;
}

int SourceAside::putBack(QByteArray& restoredName) {
  if (int error = renameToFreeName(parentFd_, current_, name_, restoredName)) return error;
  current_ = restoredName;
  // Dropped after the rename: an interruption between the two leaves a record that matches neither
  // name, and recover() then changes nothing.
  dropRecord();
  return 0;
}

// From here on recover() deletes the entry instead of restoring it, so call this only when the
// source is no longer needed.
int SourceAside::markMoved() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, current_.constData(), STATX_TYPE, status)) return error;
  if (int error = NoReplaceRename::rename(parentFd_, current_.constData(), parentFd_, moved_.constData(),
                                          S_ISDIR(status.stx_mode)))
    return error;
  current_ = moved_;
  return 0;
}

int SourceAside::remove(std::string& failedPath) {
  // A failed removal keeps the record, so recover() can still delete what is left under the moved
  // name.
  if (int error = TreeRemoval::remove(parentFd_, current_.constData(), &failedPath)) return error;
  dropRecord();
  return 0;
}

bool SourceAside::recover(int folderFd, std::string_view mark, const QByteArray& recordText) {
  const RecordedEntry recorded = RecordedEntry::parse(recordText);
  const QByteArray aside = asideEntryName(TransferTemporary::kAsidePrefix, mark);
  const QByteArray moved = asideEntryName(TransferTemporary::kMovedPrefix, mark);
  bool finished = false;
  // The identity must match, so a foreign entry that happens to bear the name is neither deleted
  // nor renamed.
  if (recorded.isEntry(folderFd, moved.constData())) {
    if (TreeRemoval::remove(folderFd, moved.constData()) != 0) return false;
    finished = true;
  }
  if (recorded.isEntry(folderFd, aside.constData())) {
    QByteArray restored;
    // True here if the moved entry was deleted just before, even though this rename failed.
    if (renameToFreeName(folderFd, aside, recorded.name, restored) != 0) return finished;
    finished = true;
  }
  return finished;
}

// Goes by the names alone, so an entry counts even when its record does not match it.
bool SourceAside::holdsEntries(int folderFd, std::string_view mark) {
  return entryExists(folderFd, asideEntryName(TransferTemporary::kAsidePrefix, mark).constData()) ||
         entryExists(folderFd, asideEntryName(TransferTemporary::kMovedPrefix, mark).constData());
}
