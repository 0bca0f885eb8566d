#include "trash/TrashInfoDraft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/DirectoryReader.h"
#include "files/EntryTimes.h"
#include "files/FolderTreeWalk.h"
#include "files/NumberedName.h"
#include "transfer/RecordFile.h"
#include "transfer/TransferRecord.h"
#include "transfer/TransferTemporary.h"

namespace {

constexpr char kInfoSuffix[] = ".trashinfo";
// What a draft's record says: the draft is an info file; then, where a
// rename dates what it renames (fusefat), "@" and the item's times (see
// EntryTimes::text), which the sweep gives back to an item that reached
// files/ should its trashing be killed before it gave them back itself.
constexpr char kDraftRecordText[] = "trashinfo";
constexpr char kTimesSeparator = '@';

QByteArray draftRecordText(const std::optional<EntryTimes>& itemTimes) {
  return itemTimes ? kDraftRecordText + QByteArray(1, kTimesSeparator) + itemTimes->text() : kDraftRecordText;
}

// Whether `record` is a draft's record's text, with the item's times it
// keeps in `itemTimes`.
bool isDraftRecordText(const QByteArray& record, std::optional<EntryTimes>& itemTimes) {
  const qsizetype separator = record.indexOf(kTimesSeparator);
  if (separator < 0) return record == kDraftRecordText;
  return record.left(separator) == kDraftRecordText && (itemTimes = EntryTimes::fromText(record.mid(separator + 1)));
}

// The longest info file a draft holds: a path and a date.
constexpr qsizetype kInfoLimit = 3 * PATH_MAX + 256;

std::optional<uint64_t> inodeOf(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, name, STATX_INO, status) != 0) return std::nullopt;
  return status.stx_ino;
}

// The info file `name` of `infoFd` is removed unless its item is in files/;
// an item there that is a file gets `itemTimes`, when given.
void removeInfoWithoutItem(int infoFd, int filesFd, const std::string& name,
                           const std::optional<EntryTimes>& itemTimes) {
  const std::string item = name.substr(0, name.size() - (sizeof kInfoSuffix - 1));
  FolderTreeWalk::Status status{};
  const int error = DirectoryReader::statEntry(filesFd, item.c_str(), STATX_TYPE, status);
  if (error == ENOENT) ::unlinkat(infoFd, name.c_str(), 0);
  if (error == 0 && itemTimes && S_ISREG(status.stx_mode)) itemTimes->giveTo(filesFd, item.c_str());
}

// The item's name in the trash, as an info file's text of its original
// path tells it (percent-encoded, its last name).
QByteArray itemNameIn(const QByteArray& infoText) {
  for (const QByteArray& line : infoText.split('\n')) {
    if (!line.startsWith("Path=")) continue;
    const QByteArray path = QByteArray::fromPercentEncoding(line.mid(5));
    return path.mid(path.lastIndexOf('/') + 1);
  }
  return {};
}

// The names of the drafts and records in `infoFd` whose makers are gone;
// `entries` counts every name there.
std::vector<std::string> staleNamesIn(int infoFd, size_t& entries) {
  std::vector<std::string> names;
  entries = 0;
  DirectoryReader reader;
  ::lseek(infoFd, 0, SEEK_SET);
  reader.begin(infoFd);
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) {
    ++entries;
    const bool ours =
        entry.name.starts_with(TransferTemporary::kPrefix) || entry.name.starts_with(TransferTemporary::kNamePrefix);
    if (ours && TransferTemporary::isStale(entry.name, TransferRecord::Makers::thisUserOrRoot))
      names.emplace_back(entry.name);
  }
  return names;
}

// What processes of this user (or root's helpers acting for her) that are
// gone left in an info folder: their drafts, and the records that name
// nothing else.
struct LeftDrafts {
  std::vector<std::string> drafts;
  std::vector<std::string> recordMarks;  // the marks whose records go
  // The drafts' inodes (examined: a FUSE folder's listing may give every
  // entry one number), what they hold, and the info files their items
  // could take, each with the times its record keeps for its item.
  using ItemTimes = std::optional<EntryTimes>;
  std::map<uint64_t, ItemTimes> inodes;
  std::map<QByteArray, ItemTimes> texts;
  std::map<QByteArray, ItemTimes> infoNames;

  static LeftDrafts in(int infoFd) {
    LeftDrafts left;
    size_t entries = 0;
    for (const std::string& name : staleNamesIn(infoFd, entries)) {
      const bool draft = name.starts_with(TransferTemporary::kPrefix);
      const std::string mark =
          name.substr(draft ? TransferTemporary::kPrefix.size() : TransferTemporary::kNamePrefix.size());
      // Root's helpers write drafts in a user's info folder too, and a
      // user's own runs clear what a killed one left there.
      const std::optional<QByteArray> record = TransferRecord::read(infoFd, mark, TransferRecord::Makers::thisUserOrRoot);
      ItemTimes itemTimes;
      const bool draftRecord = record && isDraftRecordText(*record, itemTimes);
      // A record kept as a file is empty until its text is written.
      if (!draft && (draftRecord || record == QByteArray())) left.recordMarks.push_back(mark);
      if (draft && draftRecord) left.addDraft(infoFd, name, entries, itemTimes);
    }
    return left;
  }

  // The times kept for the item of the draft the info file `name` of
  // `infoFd` was linked as (none when its record keeps none); no answer at
  // all when it is no draft's.
  const ItemTimes* linkedAs(int infoFd, const char* name) const {
    const std::optional<uint64_t> inode = inodeOf(infoFd, name);
    if (const auto found = inode ? inodes.find(*inode) : inodes.end(); found != inodes.end()) return &found->second;
    const std::optional<QByteArray> text = RecordFile::read(infoFd, name, kInfoLimit);
    if (!text) return nullptr;
    if (const auto found = texts.find(*text); found != texts.end()) return &found->second;
    if (const auto found = infoNames.find(QByteArray(name)); text->isEmpty() && found != infoNames.end())
      return &found->second;
    return nullptr;
  }

 private:
  void addDraft(int infoFd, const std::string& name, size_t entries, const ItemTimes& itemTimes) {
    drafts.push_back(name);
    if (const std::optional<uint64_t> inode = inodeOf(infoFd, name.c_str())) inodes.emplace(*inode, itemTimes);
    const std::optional<QByteArray> text = RecordFile::read(infoFd, name.c_str(), kInfoLimit);
    if (!text || text->isEmpty()) return;
    texts.emplace(*text, itemTimes);
    // Its item took the first name free then, numbered past those taken:
    // no more than the folder holds.
    const QByteArray item = itemNameIn(*text);
    for (int number = 0; !item.isEmpty() && size_t(number) <= entries; ++number)
      for (const bool folder : {false, true})
        infoNames.emplace(
            NumberedName::numbered(item, folder, number, NAME_MAX - qsizetype(qstrlen(kInfoSuffix))) + kInfoSuffix,
            itemTimes);
  }
};

}  // namespace

TrashInfoDraft::TrashInfoDraft(int infoFd, const std::optional<EntryTimes>& itemTimes)
    : infoFd_(infoFd), mark_(TransferTemporary::makeMark()) {
  name_ = TransferTemporary::partialName(mark_);
  if ((error_ = TransferRecord::make(infoFd_, mark_.toStdString(), draftRecordText(itemTimes)))) return;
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
  const LeftDrafts left = LeftDrafts::in(infoFd);
  // The info files the drafts were linked as: the other names of their
  // inodes or, where there are no hard links, info files holding a draft's
  // very text (its path and its deletion time to the second), or still
  // empty, killed before the text was written, under a name the draft's
  // item could take.
  if (!left.drafts.empty()) {
    DirectoryReader reader;
    ::lseek(infoFd, 0, SEEK_SET);
    reader.begin(infoFd);
    DirectoryReader::Entry entry{};
    while (reader.next(entry)) {
      if (!entry.name.ends_with(kInfoSuffix)) continue;
      if (const LeftDrafts::ItemTimes* itemTimes = left.linkedAs(infoFd, entry.name.data()))
        removeInfoWithoutItem(infoFd, filesFd, std::string(entry.name), *itemTimes);
    }
  }
  for (const std::string& name : left.drafts) ::unlinkat(infoFd, name.c_str(), 0);
  // Their records go last, and so do those of makers killed before their
  // draft was made, or after it was removed: with no draft, a record of
  // this user's saying that a draft was an info file (or left empty by a
  // kill before its text was written, where records are files) names
  // nothing any more.
  for (const std::string& mark : left.recordMarks) TransferRecord::drop(infoFd, mark);
}
