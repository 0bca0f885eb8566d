#include "platform/TransferTemporary.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DirectoryReader.h"
#include "platform/FolderTreeWalk.h"
#include "platform/ProcessStart.h"
#include "platform/SourceAside.h"
#include "platform/TreeRemoval.h"

namespace {

constexpr char kRandomLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kRandomLength = 6;

struct TemporaryMaker {
  pid_t pid = 0;
  uint64_t ticks = 0;
};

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

// The maker written in a mark "<pid>-<start tick>-<random>".
std::optional<TemporaryMaker> makerOfMark(std::string_view mark) {
  const auto pid = takeNumber<pid_t>(mark, '-');
  const auto ticks = takeNumber<uint64_t>(mark, '-');
  if (!pid || *pid <= 0 || !ticks || mark.size() != kRandomLength) return std::nullopt;
  for (char letter : mark)
    if (std::string_view(kRandomLetters).find(letter) == std::string_view::npos) return std::nullopt;
  return TemporaryMaker{*pid, *ticks};
}

// The maker written in a temporary's name, when `name` is exactly one.
std::optional<TemporaryMaker> makerOf(std::string_view name) {
  const std::string_view prefix = temporaryPrefixOf(name);
  if (prefix.empty()) return std::nullopt;
  name.remove_prefix(prefix.size());
  return makerOfMark(name);
}

bool makerIsGone(const std::optional<TemporaryMaker>& maker) {
  if (!maker) return false;
  ProcessStart holder;
  const int error = ProcessStart::of(maker->pid, holder);
  if (error == ESRCH) return true;
  const ProcessStart self = ProcessStart::self();
  // Without our own name to compare, every other program would look stale.
  if (error || self.command.isEmpty()) return false;
  return holder.ticks != maker->ticks || holder.command != self.command;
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

std::vector<std::string> staleNamesIn(int folderFd) {
  std::vector<std::string> stale;
  DirectoryReader reader;
  reader.begin(folderFd);
  DirectoryReader::Entry entry{};
  while (reader.next(entry))
    if (TransferTemporary::isStale(entry.name)) stale.emplace_back(entry.name);
  return stale;
}

}  // namespace

namespace TransferTemporary {

QByteArray makeMark() {
  const ProcessStart self = ProcessStart::self();
  return QByteArray::number(::getpid()) + '-' + QByteArray::number(self.ticks) + '-' + randomPart();
}

QByteArray makeName() { return QByteArray(kPrefix.data(), qsizetype(kPrefix.size())) + makeMark(); }

bool isStaleMark(std::string_view mark) { return makerIsGone(makerOfMark(mark)); }

bool isStale(std::string_view name) { return makerIsGone(makerOf(name)); }

int sweep(int folderFd) {
  int removed = 0;
  // The entries of one source set aside are finished together.
  std::set<std::string> asideMarks;
  for (const std::string& name : staleNamesIn(folderFd)) {
    const std::string_view prefix = temporaryPrefixOf(name);
    if (prefix != kPrefix) {
      asideMarks.insert(name.substr(prefix.size()));
      continue;
    }
    FolderTreeWalk walk(FolderTreeWalk::Detail::foldersOnly);
    TemporaryRemoval removal;
    if (walk.walk(folderFd, name.c_str(), removal) == 0) ++removed;
  }
  for (const std::string& mark : asideMarks)
    if (SourceAside::recover(folderFd, mark)) ++removed;
  return removed;
}

int sweep(const QByteArray& folder) {
  const int fd = DirectoryReader::openFolderPath(folder.toStdString(), DirectoryReader::FinalLink::followed);
  if (fd < 0) return 0;
  const int removed = sweep(fd);
  ::close(fd);
  return removed;
}

}  // namespace TransferTemporary
