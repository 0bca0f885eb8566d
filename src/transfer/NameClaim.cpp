#include "transfer/NameClaim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"
#include "files/FolderTreeWalk.h"
#include "mounts/FileSystemQuirks.h"
#include "transfer/Placeholder.h"
#include "transfer/RecordFile.h"
#include "transfer/TransferTemporary.h"

namespace {

// How many hexadecimal digits of the claimed name's hash its record's name
// holds.
constexpr qsizetype kKeyLength = 16;

QByteArray keyOf(std::string_view name) {
  return QCryptographicHash::hash(QByteArrayView(name.data(), qsizetype(name.size())), QCryptographicHash::Sha256)
      .toHex()
      .left(kKeyLength);
}

// The record's name: ".trevant-claim-<mark>.<key>", then, where the rename
// dates what it renames (fusefat), "." and the renamed entry's times (see
// EntryTimes::text), which the sweep gives it back should its maker be
// killed between the rename and giving them back itself.
QByteArray recordName(const QByteArray& mark, const QByteArray& claimed, const std::optional<EntryTimes>& times) {
  const std::string_view prefix = TransferTemporary::kClaimPrefix;
  const QByteArray name = QByteArray(prefix.data(), qsizetype(prefix.size())) + mark + '.' +
                          keyOf(std::string_view(claimed.constData(), size_t(claimed.size())));
  return times ? name + '.' + times->text() : name;
}

// The mark, the key and the renamed entry's times in a record's name; the
// mark and the key empty for another name.
struct RecordParts {
  std::string_view mark;
  std::string_view key;
  std::optional<EntryTimes> renamedTimes;

  explicit RecordParts(std::string_view name) {
    if (!name.starts_with(TransferTemporary::kClaimPrefix)) return;
    name.remove_prefix(TransferTemporary::kClaimPrefix.size());
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0) return;
    const std::string_view candidateMark = name.substr(0, dot);
    std::string_view rest = name.substr(dot + 1);
    const std::string_view candidateKey = rest.substr(0, rest.find('.'));
    if (candidateKey.size() != size_t(kKeyLength) ||
        candidateKey.find_first_not_of("0123456789abcdef") != std::string_view::npos)
      return;
    if (rest.size() > candidateKey.size()) {
      const std::string_view times = rest.substr(candidateKey.size() + 1);
      renamedTimes = EntryTimes::fromText(QByteArray(times.data(), qsizetype(times.size())));
      if (!renamedTimes) return;
    }
    mark = candidateMark;
    key = candidateKey;
  }
  bool valid() const { return !key.empty(); }
};

// Whether the entry `name` of `folderFd`, named as a claim's record, is one:
// an empty file, or one stamped for the mark its name gives.
bool isRecordFile(int folderFd, std::string_view name) {
  const RecordParts parts(name);
  const std::string entry(name);
  return parts.valid() && (Placeholder::isEmptyFile(folderFd, entry.c_str()) ||
                           Placeholder::isStamped(folderFd, entry.c_str(), parts.mark));
}

// Whether `error`, the refusal of the record, is only a folder with no room
// left for another entry on a full file system.
bool isLackOfRoom(int folderFd, int error) {
  error = FileSystemQuirks::lackOfRoomAsSuch(folderFd, error);
  return error == ENOSPC || error == EDQUOT;
}

// A claim whose maker is gone: its record, its mark, whether the record
// was stamped, the times the renamed entry is to keep, and the claimed name
// once found.
struct LeftClaim {
  std::string record;
  std::string mark;
  bool stamped;
  int64_t recordMadeAt;  // while unstamped, when the record was made
  std::optional<EntryTimes> renamedTimes;
  QByteArray claimed;
};

// The records of `folderFd` (read through `listFd`) whose makers are gone,
// by key.
std::multimap<QByteArray, LeftClaim> leftClaimsIn(int folderFd, int listFd) {
  std::multimap<QByteArray, LeftClaim> left;
  DirectoryReader reader;
  reader.begin(listFd);
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) {
    // A record is an empty file of this user's, stamped or not.
    if (!NameClaim::isLeftRecordName(entry.name) || !isRecordFile(folderFd, entry.name)) continue;
    const RecordParts parts(entry.name);
    const QByteArray key(parts.key.data(), qsizetype(parts.key.size()));
    const std::string mark(parts.mark);
    left.emplace(key, LeftClaim{std::string(entry.name), mark, Placeholder::isStamped(folderFd, entry.name.data(), mark), Placeholder::emptyFileTime(folderFd, entry.name.data()).value_or(0), parts.renamedTimes, {}});
  }
  return left;
}

// Whether the entry of `folderFd` under the name `claim` claimed is what
// its record tells is the claim: a placeholder stamped for the record's
// mark, or, under a record never stamped, one killed before its stamp, an
// empty file made with its record (an empty file a user made there later
// is hers). The claim is
// made right after its record: its time, cut down to the drive's step
// (`timeStep` seconds) as the record's is, is the record's or the next
// step's, never earlier, never later.
bool isTheClaim(int folderFd, const LeftClaim& claim, int64_t timeStep) {
  const char* name = claim.claimed.constData();
  if (Placeholder::isStamped(folderFd, name, claim.mark)) return true;
  if (claim.stamped) return false;
  const std::optional<int64_t> madeAt = Placeholder::emptyFileTime(folderFd, name);
  return madeAt && *madeAt >= claim.recordMadeAt && *madeAt - claim.recordMadeAt <= timeStep;
}

// Gives the regular file `name` of `folderFd`, this user's, `times`.
void giveTimes(int folderFd, const char* name, const EntryTimes& times) {
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_UID, status) == 0 && S_ISREG(status.stx_mode) &&
      FileSystemQuirks::mayBeOwn(folderFd, status.stx_uid))
    times.giveTo(folderFd, name);
}

}  // namespace

NameClaim::NameClaim(int folderFd, QByteArray name, QByteArray mark)
    : folderFd_(folderFd), name_(std::move(name)), mark_(mark.isEmpty() ? TransferTemporary::makeMark() : std::move(mark)) {}

int NameClaim::make(const std::optional<EntryTimes>& renamedTimes) {
  struct stat taken {};
  if (::fstatat(folderFd_, name_.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  record_ = recordName(mark_, name_, renamedTimes);
  if (int error = RecordFile::make(folderFd_, record_.constData(), QByteArray())) {
    record_.clear();
    if (!isLackOfRoom(folderFd_, error)) return error;
  } else {
    // Syncing the record may take a while on a slow stick: its time is set
    // again right before the claim is made, so that the claim's falls in
    // the record's step of the drive's clock or the next (see sweepLeft).
    ::utimensat(folderFd_, record_.constData(), nullptr, AT_SYMLINK_NOFOLLOW);
  }
  const std::string_view mark(mark_.constData(), size_t(mark_.size()));
  if (int error = Placeholder::make(folderFd_, name_.constData(), mark)) {
    const bool recorded = !record_.isEmpty();
    dropRecord();
    // The record may have taken the last room the claim needed: the claim
    // then stands unrecorded, as where the record found no room.
    if (!recorded || !isLackOfRoom(folderFd_, error)) return error;
    return Placeholder::make(folderFd_, name_.constData(), mark);
  }
  if (record_.isEmpty()) return 0;
  if (int error = Placeholder::stamp(folderFd_, record_.constData(), mark)) {
    withdraw();
    return error;
  }
  return 0;
}

void NameClaim::taken() { dropRecord(); }

void NameClaim::withdraw() {
  // What stands there now is someone else's when it is not the claim; a
  // claim that stays keeps its record, for the sweep.
  if (Placeholder::isStamped(folderFd_, name_.constData(), std::string_view(mark_.constData(), size_t(mark_.size()))) &&
      ::unlinkat(folderFd_, name_.constData(), 0) != 0)
    return;
  dropRecord();
}

void NameClaim::dropRecord() {
  if (!record_.isEmpty()) ::unlinkat(folderFd_, record_.constData(), 0);
  record_.clear();
}

bool NameClaim::isRecordName(std::string_view name) { return RecordParts(name).valid(); }

bool NameClaim::isLeftRecordName(std::string_view name) {
  const RecordParts parts(name);
  return parts.valid() && TransferTemporary::isStaleMark(parts.mark, TransferRecord::Makers::thisUserOrRoot);
}

bool NameClaim::isRecordOfOurs(int folderFd, std::string_view name) {
  const RecordParts parts(name);
  return parts.valid() && TransferTemporary::isMarkOf(parts.mark, TransferRecord::Makers::thisUserOrRoot) &&
         isRecordFile(folderFd, name);
}

void NameClaim::sweepLeft(int folderFd) {
  // A descriptor of its own, so that the folder's is read on from where
  // its holder left it.
  const FileDescriptor list(DirectoryReader::openFolderAt(folderFd, "."));
  if (!list.valid()) return;
  std::multimap<QByteArray, LeftClaim> left = leftClaimsIn(folderFd, list.get());
  if (left.empty() || ::lseek(list.get(), 0, SEEK_SET) != 0) return;
  // The claimed names, by their keys.
  DirectoryReader reader;
  reader.begin(list.get());
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) {
    const auto [first, last] = left.equal_range(keyOf(entry.name));
    for (auto claim = first; claim != last; ++claim)
      claim->second.claimed = QByteArray(entry.name.data(), qsizetype(entry.name.size()));
  }
  const int64_t timeStep = FileSystemQuirks::timeStepSeconds(folderFd);
  for (const auto& [key, claim] : left) {
    // The record stays until its claim is gone.
    const bool isClaim = !claim.claimed.isEmpty() && isTheClaim(folderFd, claim, timeStep);
    if (isClaim && ::unlinkat(folderFd, claim.claimed.constData(), 0) != 0) continue;
    // A stamped record whose claim was replaced: the rename came, and its
    // maker may not have given the renamed entry its time back.
    if (!isClaim && claim.stamped && claim.renamedTimes && !claim.claimed.isEmpty())
      giveTimes(folderFd, claim.claimed.constData(), *claim.renamedTimes);
    ::unlinkat(folderFd, claim.record.c_str(), 0);
  }
}
