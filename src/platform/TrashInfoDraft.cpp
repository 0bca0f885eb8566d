#include "platform/TrashInfoDraft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/DirectoryReader.h"
#include "platform/FolderTreeWalk.h"
#include "platform/TransferRecord.h"
#include "platform/TransferTemporary.h"

namespace {

constexpr char kInfoSuffix[] = ".trashinfo";
// What a draft's record says: the draft is an info file.
constexpr char kDraftRecordText[] = "trashinfo";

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
  if (::linkat(infoFd_, name_.constData(), infoFd_, infoName.constData(), 0) != 0) return errno;
  infoName_ = infoName;
  return 0;
}

void TrashInfoDraft::sweepLeft(int infoFd, int filesFd) {
  // The drafts of gone processes whose record this user made, by inode.
  std::map<uint64_t, std::string> drafts;
  DirectoryReader reader;
  ::lseek(infoFd, 0, SEEK_SET);
  reader.begin(infoFd);
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) {
    if (!entry.name.starts_with(TransferTemporary::kPrefix) || !TransferTemporary::isStale(entry.name)) continue;
    const std::string_view mark = entry.name.substr(TransferTemporary::kPrefix.size());
    if (TransferRecord::read(infoFd, mark) == QByteArray(kDraftRecordText)) drafts.emplace(entry.inode, entry.name);
  }
  if (drafts.empty()) return;
  // The info files they were linked as: the other names of their inodes.
  ::lseek(infoFd, 0, SEEK_SET);
  reader.begin(infoFd);
  while (reader.next(entry)) {
    const auto draft = drafts.find(entry.inode);
    if (draft != drafts.end() && entry.name != draft->second && entry.name.ends_with(kInfoSuffix))
      removeInfoWithoutItem(infoFd, filesFd, std::string(entry.name));
  }
  for (const auto& [inode, name] : drafts) {
    ::unlinkat(infoFd, name.c_str(), 0);
    TransferRecord::drop(infoFd, name.substr(TransferTemporary::kPrefix.size()));
  }
}
