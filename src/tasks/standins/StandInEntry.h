#pragma once

// What the root-side stand-ins (trevant-trash, trevant-remove) share: the
// path a command line names, a user id, an expected identity, the clearing of
// immutable and append-only flags through descriptors of the opened parent
// folder, and the texts of refusals.
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "StandInText.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"
#include "files/FileMoment.h"
#include "rootfiles/AsideFolder.h"
#include "rootfiles/ChosenEntry.h"
#include "rootfiles/FlagsLift.h"
#include "rootfiles/LiftedFlagsNote.h"
#include "runtime/PathBytes.h"

namespace StandInEntry {

inline QByteArray workingFolder() {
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
inline std::optional<QByteArray> entryPath(const QByteArray& given, std::string& reason) {
  QByteArray path = given;
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  if (path.isEmpty() || path == "/") {
    reason = "names no entry of its own";
    return std::nullopt;
  }
  if (!path.startsWith('/')) {
    const QByteArray folder = workingFolder();
    if (folder.isEmpty()) {
      reason = "is relative and the working folder is unknown";
      return std::nullopt;
    }
    path = PathBytes::absoluteUnder(path, folder);
  }
  for (const QByteArray& component : path.mid(1).split('/')) {
    if (component.isEmpty() || component == "." || component == "..") {
      reason = "has an empty, \".\" or \"..\" component";
      return std::nullopt;
    }
  }
  return path;
}

// The words the program is handed on its standard input, each ended by a
// NUL byte: what a command line would hold, which every local user could
// read. None when the input is empty, does not end with a NUL byte, passes
// `limit` bytes or cannot be read.
inline std::optional<std::vector<std::string>> wordsOnInput(size_t limit = size_t{1} << 24) {
  std::string input;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    input.append(buffer, static_cast<size_t>(got));
    if (input.size() > limit) return std::nullopt;
  }
  if (input.empty() || input.back() != '\0') return std::nullopt;
  std::vector<std::string> words;
  for (size_t start = 0; start < input.size();) {
    const size_t end = input.find('\0', start);
    words.emplace_back(input, start, end - start);
    start = end + 1;
  }
  return words;
}

// A user or group id as a command line gives it: decimal digits only, and
// never (uid_t)-1, which means "no change" to chown. None otherwise.
inline std::optional<unsigned long> numericId(const char* text) {
  if (!*text) return std::nullopt;
  unsigned long value = 0;
  for (const char* at = text; *at; ++at) {
    if (*at < '0' || *at > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long>(*at - '0');
    if (value > 0xFFFFFFFEul) return std::nullopt;
  }
  return value;
}

inline bool isLocked(const std::optional<FileImmutability::Flags>& flags) {
  return flags && (flags->immutable || flags->appendOnly);
}

// The flags of the folder open as `fd` (the chosen entry's parent),
// cleared only while unlocked, given back when locked again and, at the
// latest, when the object goes: the folder stays whatever happens to the
// entry. They are written down before they are cleared (LiftedFlagsNote),
// for the next run should this one be killed meanwhile.
class FolderUnlock {
 public:
  explicit FolderUnlock(int fd) : fd_(fd), note_(fd) {}
  ~FolderUnlock() { lock(); }
  FolderUnlock(const FolderUnlock&) = delete;
  FolderUnlock& operator=(const FolderUnlock&) = delete;

  // Clears them: 0, or why they could not be cleared. They are read when
  // first cleared, once what a killed run left in the folder (and the flags
  // it could not give back) is finished.
  int unlock() {
    if (!read_) flags_ = FileImmutability::ofOpen(fd_);
    read_ = true;
    if (!isLocked(flags_) || cleared_) return 0;
    if (const int error = note_.write(*flags_)) return error;
    const int error = FileImmutability::writeOpen(fd_, {});
    cleared_ = error == 0;
    if (!cleared_) note_.drop();
    return error;
  }
  void lock() {
    if (cleared_ && FileImmutability::writeOpen(fd_, *flags_) == 0) note_.drop();
    cleared_ = false;
  }

 private:
  int fd_;
  LiftedFlagsNote note_;
  std::optional<FileImmutability::Flags> flags_;
  bool read_ = false;
  bool cleared_ = false;
};

// The flags of the chosen entry itself, where nothing records them before
// they are lifted (an entry taken aside has them lifted and given back by
// AsideFolder): cleared when first unlocked, then given back when the
// object goes to that same object if it is still at its name (never to
// another put at its name).
class EntryUnlock {
 public:
  explicit EntryUnlock(const ChosenEntry& entry)
      : entry_(entry), flags_(FileImmutability::ofEntryAt(entry.parentFd(), entry.name())) {}
  ~EntryUnlock() {
    if (cleared_ && !kept_)
      FileImmutability::writeEntryAt(entry_.parentFd(), entry_.name(), *flags_, entry_.identity());
  }
  EntryUnlock(const EntryUnlock&) = delete;
  EntryUnlock& operator=(const EntryUnlock&) = delete;

  // Clears them, once: 0, or why they could not be cleared.
  int unlock() {
    if (!isLocked(flags_) || cleared_) return 0;
    const int error = FileImmutability::writeEntryAt(entry_.parentFd(), entry_.name(), {}, entry_.identity());
    cleared_ = error == 0;
    return error;
  }
  // The entry is gone from its folder: its flags went with it.
  void keepCleared() { kept_ = true; }

 private:
  const ChosenEntry& entry_;
  std::optional<FileImmutability::Flags> flags_;
  bool cleared_ = false;
  bool kept_ = false;
};

// The flags of the entry's folder lifted for the calls that take the entry
// out of it or put it back, and, with `item`, the entry's own right before it
// leaves; the folder's come back as soon as those calls are done.
class EntryFlagsLift : public FlagsLift {
 public:
  EntryFlagsLift(FolderUnlock& folder, EntryUnlock* item) : folder_(folder), item_(item) {}
  int lift() override;
  void restore() override { folder_.lock(); }
  int liftEntry() override;
  // Why the flags could not be lifted, for people; empty when they were.
  const QByteArray& refusal() const { return refusal_; }

 private:
  FolderUnlock& folder_;
  EntryUnlock* item_;
  QByteArray refusal_;
};

// Why one path was refused: the errno's text (the chosen-item text for
// ESTALE), and the entry concerned when it is not the path itself.
inline QByteArray reasonOf(int errnum, const QByteArray& concerned, const QByteArray& path) {
  QByteArray reason = ChosenEntry::describe(errnum);
  if (!concerned.isEmpty() && concerned != path) reason += " (" + concerned + ")";
  return reason;
}

// The refusal of an entry whose flags (or its folder's) cannot be cleared.
inline QByteArray flagsRefusal(const char* whose, int errnum) {
  if (errnum == ChosenEntry::kNotChosen) return ChosenEntry::kNotChosenText;
  return QByteArray(whose) + " cannot be cleared: " + std::strerror(errnum);
}

inline int EntryFlagsLift::lift() {
  const int error = folder_.unlock();
  if (error) refusal_ = flagsRefusal("the flags of its folder", error);
  return error;
}

inline int EntryFlagsLift::liftEntry() {
  const int error = item_ ? item_->unlock() : 0;
  if (error) refusal_ = flagsRefusal("its flags", error);
  return error;
}

// What a refusal adds when the entry root had set aside went back beside
// its own name, in its folder `folder`, its own being taken.
inline QByteArray putBackNote(const QByteArray& folder, const QByteArray& putBackAs) {
  if (putBackAs.isEmpty()) return {};
  return " (what root had set aside went back as " + (folder == "/" ? QByteArray() : folder) + '/' + putBackAs +
         ", its name being taken)";
}

// What a refusal adds when the entry root had set aside could not go back
// to its folder `folder` at all, and stays at `leftIn` below it.
inline QByteArray leftAsideNote(const QByteArray& folder, const QByteArray& leftIn) {
  if (leftIn.isEmpty()) return {};
  return " (what root had set aside could not go back and stays in " + (folder == "/" ? QByteArray() : folder) + '/' +
         leftIn + " until root next acts in that folder)";
}

// Whether the chosen entry, not the one at its name in its opened folder,
// may be there now: a run killed while it held the entry aside left it in a
// folder of root's beside its name, so the folders a killed run left there
// are finished first (AsideFolder::recover puts such an entry back) and the
// entry is worth looking for again. What became of entries those runs had
// taken aside to remove is added to `removals` when given.
inline bool finishedLeftoversBeside(const ChosenEntry& entry,
                                    std::vector<AsideFolder::FinishedRemoval>* removals = nullptr) {
  return entry.error() != 0 && entry.parentFd() >= 0 && AsideFolder::recover(entry.parentFd(), nullptr, removals) > 0;
}

inline std::string oneLine(const QByteArray& text) { return StandInText::printable(text.toStdString(), true); }

}  // namespace StandInEntry
