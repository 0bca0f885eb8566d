#include "platform/TrashInfoDraft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DirectoryReader.h"
#include "platform/FolderTreeWalk.h"
#include "platform/RecordFile.h"
#include "platform/TransferRecord.h"
#include "platform/TransferTemporary.h"

namespace {

constexpr char kInfoSuffix[] = ".trashinfo";
// What a draft's record says: the draft is an info file.
constexpr char kDraftRecordText[] = "trashinfo";

// The longest info file a draft holds: a path and a date.
constexpr qsizetype kInfoLimit = 3 * PATH_MAX + 256;

std::optional<uint64_t> inodeOf(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, name, STATX_INO, status) != 0) return std::nullopt;
  return status.stx_ino;
}

// The info file `name` of `infoFd` is removed unless its item is in files/.
void removeInfoWithoutItem(int infoFd, int filesFd, const std::string& name) {
  const std::string item = name.substr(0, name.size() - (sizeof kInfoSuffix - 1));
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(filesFd, item.c_str(), STATX_TYPE, status) == ENOENT)
    ::unlinkat(infoFd, name.c_str(), 0);
}

}  // namespace

TrashInfoDraft::TrashInfoDraft(int infoFd) : infoFd_(infoFd), mark_(TransferTemporary::makeMark()) {
  name_ = TransferTemporary::partialName(mark_);
  if ((error_ = TransferRecord::make(infoFd_, mark_.toStdString(), kDraftRecordText))) return;
  fd_ = ::openat(infoFd_, name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd_ < 0) {
    error_ = errno;
    TransferRecord::drop(infoFd_, mark_.toStdString());
  }
}

TrashInfoDraft::~TrashInfoDraft() {
  if (fd_ < 0) return;
  ::close(fd_);
  if (!kept_) unlinkInfo();
  ::unlinkat(infoFd_, name_.constData(), 0);
  TransferRecord::drop(infoFd_, mark_.toStdString());
}

void TrashInfoDraft::unlinkInfo() {
  if (!infoName_.isEmpty()) ::unlinkat(infoFd_, infoName_.constData(), 0);
  infoName_.clear();
}

int TrashInfoDraft::linkAs(const QByteArray& infoName) {
  unlinkInfo();
  if (::linkat(infoFd_, name_.constData(), infoFd_, infoName.constData(), 0) != 0) {
    const int error = errno;
    if (!RecordFile::refusesLinks(error)) return error;
    if (int copyError = copyAs(infoName)) return copyError;
  }
  infoName_ = infoName;
  return 0;
}

int TrashInfoDraft::copyAs(const QByteArray& infoName) {
  const std::optional<QByteArray> text = RecordFile::read(infoFd_, name_.constData(), kInfoLimit);
  if (!text) return EIO;
  if (int error = RecordFile::make(infoFd_, infoName.constData(), *text)) return error;
  // The info file is the trash owner's, as the draft is. Only a file system
  // without links comes here, FAT or exFAT, which keeps no owners: there
  // the change is refused and means nothing.
  struct stat draft {};
  if (::geteuid() == 0 && ::fstat(fd_, &draft) == 0)
    ::fchownat(infoFd_, infoName.constData(), draft.st_uid, draft.st_gid, AT_SYMLINK_NOFOLLOW);
  return 0;
}

void TrashInfoDraft::sweepLeft(int infoFd, int filesFd) {
  // The drafts of gone processes whose record this user made, their inodes
  // (examined: a FUSE folder's listing may give every entry one number)
  // and what they hold.
  std::vector<std::string> drafts;
  std::set<uint64_t> inodes;
  std::set<QByteArray> texts;
  DirectoryReader reader;
  ::lseek(infoFd, 0, SEEK_SET);
  reader.begin(infoFd);
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) {
    if (!entry.name.starts_with(TransferTemporary::kPrefix) || !TransferTemporary::isStale(entry.name)) continue;
    const std::string_view mark = entry.name.substr(TransferTemporary::kPrefix.size());
    if (TransferRecord::read(infoFd, mark) != QByteArray(kDraftRecordText)) continue;
    drafts.emplace_back(entry.name);
    if (const std::optional<uint64_t> inode = inodeOf(infoFd, entry.name.data())) inodes.insert(*inode);
    if (const std::optional<QByteArray> text = RecordFile::read(infoFd, entry.name.data(), kInfoLimit))
      texts.insert(*text);
  }
  if (drafts.empty()) return;
  // The info files they were linked as: the other names of their inodes or,
  // where there are no hard links, info files holding a draft's very text
  // (its path and its deletion time to the second).
  ::lseek(infoFd, 0, SEEK_SET);
  reader.begin(infoFd);
  while (reader.next(entry)) {
    if (!entry.name.ends_with(kInfoSuffix)) continue;
    const std::optional<uint64_t> inode = inodeOf(infoFd, entry.name.data());
    const bool linked = inode && inodes.contains(*inode);
    const std::optional<QByteArray> text = linked ? std::nullopt : RecordFile::read(infoFd, entry.name.data(), kInfoLimit);
    if (linked || (text && texts.contains(*text))) removeInfoWithoutItem(infoFd, filesFd, std::string(entry.name));
  }
  for (const std::string& name : drafts) {
    ::unlinkat(infoFd, name.c_str(), 0);
    TransferRecord::drop(infoFd, name.substr(TransferTemporary::kPrefix.size()));
  }
}
