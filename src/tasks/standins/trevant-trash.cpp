// trevant-trash: moves entries into the freedesktop.org Trash of one user,
// as the root shell loop does on that user's behalf.
//
//   trevant-trash [--uid U --gid G --home-trash T] [--] path...
//
// With the three options, folders and info files made are owned by U:G and
// the home trash is T (the caller must be root when U:G are not its own);
// without them, the caller's own Trash. Each entry's immutable and
// append-only flags are cleared first, and so are its folder's, which are
// set back once the entry is gone from it; an entry that stays keeps its
// flags. A link is moved itself, never its target.
//
// One line per path on standard output, tab-separated:
//   trashed <path> <path in the Trash>
//   refused <path> <reason>
// with the paths written on one line (backslash, control bytes and bytes
// that are not UTF-8 escaped). Each refusal is also explained on standard
// error. Exit status: 0 when every path was trashed, 1 when any was refused,
// 2 for a command line it does not understand.
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "StandInText.h"
#include "platform/FileImmutability.h"
#include "platform/FreedesktopTrash.h"

namespace {

constexpr int kAllTrashed = 0;
constexpr int kSomeRefused = 1;
constexpr int kUsage = 2;

struct CommandLine {
  std::optional<FreedesktopTrash> trash;
  std::vector<QByteArray> paths;
};

std::optional<unsigned long> decimal(const char* text) {
  if (!*text) return std::nullopt;
  unsigned long value = 0;
  for (const char* at = text; *at; ++at) {
    if (*at < '0' || *at > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long>(*at - '0');
    if (value > 0xFFFFFFFEul) return std::nullopt;  // (uid_t)-1 means "no change" to chown
  }
  return value;
}

std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine line;
  std::optional<unsigned long> uid;
  std::optional<unsigned long> gid;
  std::optional<QByteArray> homeTrash;
  int at = 1;
  for (; at < argc; ++at) {
    const std::string option = argv[at];
    if (option == "--") {
      ++at;
      break;
    }
    if (option.rfind("-", 0) != 0) break;
    if (at + 1 >= argc) return std::nullopt;
    const char* value = argv[++at];
    if (option == "--uid") {
      uid = decimal(value);
      if (!uid) return std::nullopt;
    } else if (option == "--gid") {
      gid = decimal(value);
      if (!gid) return std::nullopt;
    } else if (option == "--home-trash") {
      homeTrash = QByteArray(value);
      if (!homeTrash->startsWith('/')) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  const int given = int(uid.has_value()) + int(gid.has_value()) + int(homeTrash.has_value());
  if (given == 3) {
    line.trash.emplace(*homeTrash, static_cast<uid_t>(*uid), static_cast<gid_t>(*gid));
  } else if (given == 0) {
    line.trash.emplace();
  } else {
    return std::nullopt;
  }
  for (; at < argc; ++at) line.paths.emplace_back(argv[at]);
  if (line.paths.empty()) return std::nullopt;
  return line;
}

QByteArray workingFolder() {
  std::vector<char> buffer(4096);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return QByteArray(buffer.data());
}

// The absolute path of the entry `given` names, or why it names none we
// take: "." and ".." and empty components would make the entry's folder
// another than the one written.
std::optional<QByteArray> entryPath(const QByteArray& given, std::string& reason) {
  QByteArray path = given;
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  if (path.isEmpty() || path == "/") {
    reason = "names no entry that can be moved";
    return std::nullopt;
  }
  if (!path.startsWith('/')) {
    const QByteArray folder = workingFolder();
    if (folder.isEmpty()) {
      reason = "is relative and the working folder is unknown";
      return std::nullopt;
    }
    path = (folder == "/" ? QByteArray() : folder) + '/' + path;
  }
  for (const QByteArray& component : path.mid(1).split('/')) {
    if (component.isEmpty() || component == "." || component == "..") {
      reason = "has an empty, \".\" or \"..\" component";
      return std::nullopt;
    }
  }
  return path;
}

QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QByteArray("/") : path.left(slash);
}

bool isLocked(const std::optional<FileImmutability::Flags>& flags) {
  return flags && (flags->immutable || flags->appendOnly);
}

// Clears the flags of `path` for as long as the object lives, then gives
// them back.
class Unlocked {
 public:
  explicit Unlocked(QByteArray path) : path_(std::move(path)), flags_(FileImmutability::of(path_)) {
    if (isLocked(flags_)) errnum_ = FileImmutability::write(path_, {});
  }
  ~Unlocked() {
    if (isLocked(flags_) && errnum_ == 0 && !kept_) FileImmutability::write(path_, *flags_);
  }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

  // 0, or why the flags could not be cleared.
  int errnum() const { return errnum_; }
  // The entry is gone from here: its flags went with it.
  void keepCleared() { kept_ = true; }

 private:
  QByteArray path_;
  std::optional<FileImmutability::Flags> flags_;
  int errnum_ = 0;
  bool kept_ = false;
};

std::string reasonOf(int errnum, const QByteArray& concerned, const QByteArray& path) {
  std::string reason = std::strerror(errnum);
  if (!concerned.isEmpty() && concerned != path) reason += " (" + concerned.toStdString() + ")";
  return reason;
}

struct Report {
  bool trashed = false;
  QByteArray result;  // the path in the Trash, or the reason
};

Report trashOne(const FreedesktopTrash& trash, const QByteArray& given) {
  std::string reason;
  const std::optional<QByteArray> path = entryPath(given, reason);
  if (!path) return {false, QByteArray::fromStdString(reason)};
  const Unlocked folder(folderOf(*path));
  if (folder.errnum() != 0)
    return {false, "the flags of its folder cannot be cleared: " + QByteArray(std::strerror(folder.errnum()))};
  Unlocked item(*path);
  if (item.errnum() != 0)
    return {false, "its flags cannot be cleared: " + QByteArray(std::strerror(item.errnum()))};
  const FileOperationOutcome outcome = trash.trashItem(*path);
  if (!outcome.succeeded()) return {false, QByteArray::fromStdString(reasonOf(outcome.errnum, outcome.path, *path))};
  item.keepCleared();
  return {true, outcome.path};
}

std::string oneLine(const QByteArray& text) { return StandInText::printable(text.toStdString(), true); }

}  // namespace

int main(int argc, char** argv) {
  const std::optional<CommandLine> line = parse(argc, argv);
  if (!line) {
    std::cerr << "usage: trevant-trash [--uid UID --gid GID --home-trash FOLDER] [--] PATH..." << std::endl;
    return kUsage;
  }
  int status = kAllTrashed;
  for (const QByteArray& path : line->paths) {
    const Report report = trashOne(*line->trash, path);
    std::cout << (report.trashed ? "trashed\t" : "refused\t") << oneLine(path) << '\t' << oneLine(report.result)
              << std::endl;
    if (!report.trashed) {
      std::cerr << "trevant-trash: cannot move " << oneLine(path) << " to the Trash: " << oneLine(report.result)
                << std::endl;
      status = kSomeRefused;
    }
  }
  return status;
}
