#include "transfer/TransferTemporary.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/DirectoryReader.h"
#include "files/FolderTreeWalk.h"
#include "files/TreeRemoval.h"
#include "runtime/ProcessStart.h"
#include "transfer/NameClaim.h"
#include "transfer/Placeholder.h"
#include "transfer/SourceAside.h"
#include "transfer/TransferRecord.h"

namespace {

constexpr char kRandomLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kRandomLength = 6;

struct TemporaryMaker {
  uint64_t pidNamespace = 0;
  pid_t pid = 0;
  uint64_t ticks = 0;
  // The time namespace the start tick was read in; none in a mark made
  // before marks named it, whose tick is read as this process's.
  std::optional<uint64_t> timeNamespace;
  // The maker's user; none in a mark made before marks named it.
  std::optional<uid_t> user;
};

// The inode of this process's namespace at `path` (/proc/self/ns/...),
// which tells it from another of its kind; 0 when it cannot be read.
uint64_t ownNamespace(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 ? uint64_t(status.st_ino) : 0;
}

// Tells this process's pids from another pid namespace's, where the same
// pid is another process.
uint64_t ownPidNamespace() { return ownNamespace("/proc/self/ns/pid"); }

// /proc/<pid>/stat tells a start tick from the boot time of its reader's
// time namespace, which may be shifted from another's: a start tick read
// in another time namespace cannot be compared with one read here.
uint64_t ownTimeNamespace() { return ownNamespace("/proc/self/ns/time"); }

QByteArray randomPart() {
  unsigned char random[kRandomLength] = {};
  if (::getrandom(random, sizeof random, 0) != sizeof random) {
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(::rand());
  }
  QByteArray part;
  for (unsigned char byte : random) part += kRandomLetters[byte % (sizeof kRandomLetters - 1)];
  return part;
}

// Reads the decimal number that `text` starts with up to `separator`, and
// moves past both; none for anything else.
template <typename Number>
std::optional<Number> takeNumber(std::string_view& text, char separator) {
  const size_t end = text.find(separator);
  if (end == 0 || end == std::string_view::npos) return std::nullopt;
  Number value{};
  const auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
  if (error != std::errc() || stop != text.data() + end) return std::nullopt;
  text.remove_prefix(end + 1);
  return value;
}

constexpr std::string_view kTemporaryPrefixes[] = {TransferTemporary::kPrefix, TransferTemporary::kAsidePrefix,
                                                   TransferTemporary::kMovedPrefix, TransferTemporary::kNamePrefix};

// The prefix `name` starts with, of those above; empty for none.
std::string_view temporaryPrefixOf(std::string_view name) {
  for (std::string_view prefix : kTemporaryPrefixes)
    if (name.starts_with(prefix)) return prefix;
  return {};
}

// The maker written in a mark "<pid namespace>-<pid>-<start tick>-<time
// namespace>-<user>-<random>", or in an older one without the user, or
// without the time namespace too.
std::optional<TemporaryMaker> makerOfMark(std::string_view mark) {
  const auto pidNamespace = takeNumber<uint64_t>(mark, '-');
  const auto pid = takeNumber<pid_t>(mark, '-');
  const auto ticks = takeNumber<uint64_t>(mark, '-');
  // The random part holds no '-': what is left before it tells which
  // numbers the mark has.
  std::optional<uint64_t> timeNamespace;
  std::optional<uid_t> user;
  const size_t numbersLeft = size_t(std::count(mark.begin(), mark.end(), '-'));
  if (numbersLeft > 2) return std::nullopt;
  if (numbersLeft >= 1 && !(timeNamespace = takeNumber<uint64_t>(mark, '-'))) return std::nullopt;
  if (numbersLeft == 2 && !(user = takeNumber<uid_t>(mark, '-'))) return std::nullopt;
  if (!pidNamespace || !pid || *pid <= 0 || !ticks || mark.size() != kRandomLength) return std::nullopt;
  for (char letter : mark)
    if (std::string_view(kRandomLetters).find(letter) == std::string_view::npos) return std::nullopt;
  return TemporaryMaker{*pidNamespace, *pid, *ticks, timeNamespace, user};
}

// The maker written in a temporary's name, when `name` is exactly one.
std::optional<TemporaryMaker> makerOf(std::string_view name) {
  const std::string_view prefix = temporaryPrefixOf(name);
  if (prefix.empty()) return std::nullopt;
  name.remove_prefix(prefix.size());
  return makerOfMark(name);
}

// Whether `maker` was one of `makers`: a mark that names no user is
// anyone's.
bool madeBy(const TemporaryMaker& maker, TransferRecord::Makers makers) {
  if (!maker.user || *maker.user == ::geteuid()) return true;
  return makers == TransferRecord::Makers::thisUserOrRoot && *maker.user == 0;
}

bool makerIsGone(const std::optional<TemporaryMaker>& maker) {
  if (!maker) return false;
  // A pid of another namespace names another process here, or none.
  if (maker->pidNamespace != ownPidNamespace()) return false;
  ProcessStart holder;
  const int error = ProcessStart::of(maker->pid, holder);
  if (error == ESRCH) return true;
  if (error) return false;
  // A pid that is held, by a maker of another time namespace, may be held
  // by that maker still: its start tick cannot be compared.
  if (maker->timeNamespace && *maker->timeNamespace != ownTimeNamespace()) return false;
  // The start tick tells a pid given again from its maker; the program's
  // name does not: another program of ours (a renamed copy, a helper) is
  // as alive as this one.
  return holder.ticks != maker->ticks;
}

// Whether `maker` left what it made to this process's sweep: it is gone,
// and was one of `makers`.
bool isLeftFor(const std::optional<TemporaryMaker>& maker, TransferRecord::Makers makers) {
  return maker && madeBy(*maker, makers) && makerIsGone(maker);
}

// Removes a temporary whose finished folders the copy may have given modes
// that keep even their owner from removing their entries.
class TemporaryRemoval : public TreeRemoval {
 public:
  int enterFolder(const FolderTreeWalk::Visit& visit, int fd) override {
    // Refused for a folder of someone else's, whose removal then fails.
    ::fchmod(fd, S_IRWXU);
    return TreeRemoval::enterFolder(visit, fd);
  }
};

// What makers that are gone left in a folder: the marks of their
// temporaries, and whether any left the record of a claim.
struct LeftInFolder {
  std::set<std::string> marks;
  bool claims = false;
};

LeftInFolder leftByGoneMakers(int folderFd) {
  LeftInFolder left;
  DirectoryReader reader;
  reader.begin(folderFd);
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) {
    // A record's later piece counts for its mark.
    const std::string_view pieceMark = TransferRecord::markOfPiece(entry.name);
    if (!pieceMark.empty() && TransferTemporary::isStaleMark(pieceMark))
      left.marks.emplace(pieceMark);
    else if (TransferTemporary::isStale(entry.name))
      left.marks.emplace(entry.name.substr(temporaryPrefixOf(entry.name).size()));
    else if (NameClaim::isLeftRecordName(entry.name))
      left.claims = true;
  }
  return left;
}

// Removes the partial copy of `mark` in `folderFd`: whether one was removed.
bool removePartial(int folderFd, const std::string& mark) {
  const QByteArray name = TransferTemporary::partialName(QByteArray::fromStdString(mark));
  FolderTreeWalk walk(FolderTreeWalk::Detail::foldersOnly);
  TemporaryRemoval removal;
  return walk.walk(folderFd, name.constData(), removal) == 0;
}

bool holdsPartial(int folderFd, const std::string& mark) {
  const QByteArray name = TransferTemporary::partialName(QByteArray::fromStdString(mark));
  FolderTreeWalk::Status status{};
  return DirectoryReader::statEntry(folderFd, name.constData(), STATX_TYPE, status) == 0;
}

// A copy's record holds its name or, for a move whose source's record left
// out the source's name (or all of its text), "<its name>/<what was left
// out>".
QByteArray copyNameIn(const QByteArray& record) {
  const qsizetype slash = record.indexOf('/');
  return slash < 0 ? record : record.left(slash);
}
QByteArray keptForSourceIn(const QByteArray& record) {
  const qsizetype slash = record.indexOf('/');
  return slash < 0 ? QByteArray() : record.mid(slash + 1);
}

// Removes the claim that the copy of `mark`, not put in place, may have
// left unrecorded under its name `name` in `folderFd` (see NameClaim: a
// recorded one is swept before): a placeholder stamped for that mark there,
// its hidden copy still standing telling that the rename over it never
// came.
void removeClaimOfCopy(int folderFd, const std::string& mark, const QByteArray& name) {
  if (!name.isEmpty() && Placeholder::isStamped(folderFd, name.constData(), mark))
    ::unlinkat(folderFd, name.constData(), 0);
}

// Whether `record`, a record of `folderFd`, is a copy's rather than a
// source's: one of a partial copy (`hadPartial`), one that cannot be a
// source's, or one whose copy stands under the name it gives (a copy's
// name may look like a source's identity).
bool isCopyRecord(int folderFd, const QByteArray& record, bool hadPartial) {
  if (hadPartial || !SourceAside::readsAsSourceRecord(record)) return true;
  const QByteArray copyName = copyNameIn(record);
  FolderTreeWalk::Status status{};
  return !copyName.isEmpty() && DirectoryReader::statEntry(folderFd, copyName.constData(), STATX_TYPE, status) == 0;
}

// The other folders a sweep looks into for the second side of a move: the
// folder of its copy, or of its source. Each is opened once, and a folder
// that is the swept one itself is left out.
class SweepPartners {
 public:
  SweepPartners(int folderFd, const QList<QByteArray>& paths) {
    FolderTreeWalk::Status swept{};
    if (DirectoryReader::statOpen(folderFd, STATX_INO, swept) != 0) return;
    for (const QByteArray& path : paths) {
      const int fd = DirectoryReader::openFolderPath(path.toStdString(), DirectoryReader::FinalLink::followed);
      if (fd < 0) {
        allOpened_ = false;
        continue;
      }
      FolderTreeWalk::Status status{};
      const bool same = DirectoryReader::statOpen(fd, STATX_INO, status) != 0 ||
                        (status.stx_ino == swept.stx_ino && status.stx_dev_major == swept.stx_dev_major &&
                         status.stx_dev_minor == swept.stx_dev_minor);
      if (same)
        ::close(fd);
      else
        fds_.push_back(fd);
    }
  }
  ~SweepPartners() {
    for (const int fd : fds_) ::close(fd);
  }
  SweepPartners(const SweepPartners&) = delete;
  SweepPartners& operator=(const SweepPartners&) = delete;

  // The copy of the move of `mark` that was put in place: where its record
  // still stands with no hidden copy beside it.
  std::optional<SourceAside::PlacedCopy> placedCopy(const std::string& mark) const {
    for (const int fd : fds_) {
      if (holdsPartial(fd, mark)) continue;
      if (const std::optional<QByteArray> record = TransferRecord::read(fd, mark))
        return SourceAside::PlacedCopy{fd, copyNameIn(*record)};
    }
    return std::nullopt;
  }
  // What the record of the move's copy keeps for its source's record, when
  // one of them holds that record and it keeps something.
  QByteArray keptForSource(const std::string& mark) const {
    for (const int fd : fds_)
      if (const std::optional<QByteArray> record = TransferRecord::read(fd, mark)) return keptForSourceIn(*record);
    return {};
  }
  // Whether every folder named could be opened (none is on a drive
  // unplugged, say).
  bool allOpened() const { return allOpened_; }
  // Gives a source of the move of `mark` still aside in one of them its
  // name back, the move's copy not being in place; `kept` is what the
  // copy's record keeps of the source's record. False when a source stays
  // aside.
  bool putSourceBack(const std::string& mark, const QByteArray& kept) const {
    bool allBack = true;
    for (const int fd : fds_)
      if (SourceAside::holdsEntries(fd, mark))
        if (const std::optional<QByteArray> record = TransferRecord::read(fd, mark)) {
          SourceAside::recover(fd, mark, *record, std::nullopt, kept);
          allBack = allBack && !SourceAside::holdsRecordedEntry(fd, mark, *record, kept);
        }
    return allBack;
  }
  // Whether a source of the move of `mark` still lies aside in one of them.
  bool holdSource(const std::string& mark) const {
    for (const int fd : fds_)
      if (SourceAside::holdsEntries(fd, mark)) return true;
    return false;
  }

 private:
  std::vector<int> fds_;
  bool allOpened_ = true;
};

// Finishes in `folderFd` what the maker of `mark` left, as sweep() tells:
// whether something was finished.
bool sweepMark(int folderFd, const std::string& mark, const SweepPartners& partners) {
  const std::optional<QByteArray> record = TransferRecord::read(folderFd, mark);
  if (!record) {
    TransferRecord::dropLeftPieces(folderFd, mark);
    return false;
  }
  const bool hadPartial = holdsPartial(folderFd, mark);
  if (hadPartial) removeClaimOfCopy(folderFd, mark, copyNameIn(*record));
  // A copy not in place whose record keeps part of its source's record (its
  // name, or all of it) gives that source its name back first, since the
  // copy's record goes with it: until it has, both stay.
  if (const QByteArray kept = keptForSourceIn(*record); hadPartial && !kept.isEmpty())
    if (!partners.putSourceBack(mark, kept)) return false;
  // An empty record has its text kept by the copy's record. With no such
  // record left, nothing of the mark lies aside any more (its source is
  // set aside only once the copy's record stands, which goes only once the
  // source is back or gone): only the reserved names are left. With a
  // folder that could not be opened, where it may be, nothing is touched.
  const QByteArray kept = partners.keptForSource(mark);
  if (record->isEmpty() && kept.isEmpty() && !partners.allOpened()) return false;
  bool finished = hadPartial && removePartial(folderFd, mark);
  std::optional<SourceAside::PlacedCopy> placed;
  if (SourceAside::holdsEntries(folderFd, mark)) placed = partners.placedCopy(mark);
  finished = SourceAside::recover(folderFd, mark, *record, placed, kept) || finished;
  // The copy's record goes once its source here is finished.
  if (placed && !SourceAside::holdsEntries(folderFd, mark)) TransferRecord::drop(placed->folderFd, mark);
  // The record goes last, and only once nothing it names is left: the
  // record of a copy put in place stays while its source lies aside in
  // another folder, whose sweep finishes the move by it.
  if (holdsPartial(folderFd, mark) || SourceAside::holdsEntries(folderFd, mark)) return finished;
  if (!hadPartial && partners.holdSource(mark)) return finished;
  // The source's name a copy's record keeps waits for a folder that could
  // not be opened; the record of a source, its entries gone, waits for
  // nothing.
  if (isCopyRecord(folderFd, *record, hadPartial) && !keptForSourceIn(*record).isEmpty() && !partners.allOpened())
    return finished;
  return TransferRecord::drop(folderFd, mark) == 0 || finished;
}

}  // namespace

namespace TransferTemporary {

QByteArray makeMark() {
  const ProcessStart self = ProcessStart::self();
  return QByteArray::number(qulonglong(ownPidNamespace())) + '-' + QByteArray::number(::getpid()) + '-' +
         QByteArray::number(self.ticks) + '-' + QByteArray::number(qulonglong(ownTimeNamespace())) + '-' +
         QByteArray::number(::geteuid()) + '-' + randomPart();
}

std::optional<uid_t> userOfMark(std::string_view mark) {
  const std::optional<TemporaryMaker> maker = makerOfMark(mark);
  return maker ? maker->user : std::nullopt;
}

bool isMarkOf(std::string_view mark, TransferRecord::Makers makers) {
  const std::optional<TemporaryMaker> maker = makerOfMark(mark);
  return maker && madeBy(*maker, makers);
}

QByteArray partialName(const QByteArray& mark) { return QByteArray(kPrefix.data(), qsizetype(kPrefix.size())) + mark; }

QByteArray makeName() { return partialName(makeMark()); }

bool isStaleMark(std::string_view mark, TransferRecord::Makers makers) { return isLeftFor(makerOfMark(mark), makers); }

bool isStale(std::string_view name, TransferRecord::Makers makers) { return isLeftFor(makerOf(name), makers); }

int sweep(int folderFd, const QList<QByteArray>& partners) {
  const LeftInFolder left = leftByGoneMakers(folderFd);
  // The claims go first, so that a source given its name back finds the
  // name free; they are no items.
  if (left.claims) NameClaim::sweepLeft(folderFd);
  if (left.marks.empty()) return 0;
  const SweepPartners opened(folderFd, partners);
  int removed = 0;
  // The entries of one mark are finished together, and only when this
  // user's record says they are ours.
  for (const std::string& mark : left.marks)
    if (sweepMark(folderFd, mark, opened)) ++removed;
  return removed;
}

int sweep(const QByteArray& folder, const QList<QByteArray>& partners) {
  const int fd = DirectoryReader::openFolderPath(folder.toStdString(), DirectoryReader::FinalLink::followed);
  if (fd < 0) return 0;
  const int removed = sweep(fd, partners);
  ::close(fd);
  return removed;
}

std::optional<bool> holdsEntriesOfOurs(const QByteArray& folder) {
  const int fd = DirectoryReader::openFolderPath(folder.toStdString(), DirectoryReader::FinalLink::followed);
  if (fd < 0) return std::nullopt;
  bool holds = false;
  DirectoryReader reader;
  reader.begin(fd);
  DirectoryReader::Entry entry{};
  while (!holds && reader.next(entry)) {
    if (NameClaim::isRecordName(entry.name)) {
      holds = NameClaim::isRecordOfOurs(fd, entry.name);
      continue;
    }
    const std::string_view prefix = temporaryPrefixOf(entry.name);
    if (prefix.empty()) continue;
    const std::string_view mark = std::string_view(entry.name).substr(prefix.size());
    holds = isMarkOf(mark, TransferRecord::Makers::thisUser) && TransferRecord::read(fd, mark);
  }
  const bool readWhole = holds || reader.error() == 0;
  ::close(fd);
  if (!readWhole) return std::nullopt;
  return holds;
}

}  // namespace TransferTemporary
