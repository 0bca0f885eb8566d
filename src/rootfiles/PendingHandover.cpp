#include "rootfiles/PendingHandover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"
#include "rootfiles/RootNotes.h"
#include "rootfiles/TreeOwnership.h"

namespace {

constexpr char kPrefix[] = "handover-";

QByteArray noteName(const struct stat& object) {
  return kPrefix + QByteArray::number(qulonglong(object.st_dev)) + '-' + QByteArray::number(qulonglong(object.st_ino));
}

// When a handover begins: no earlier than the change time of anything
// changed before (the file system's clock is the coarse one, or a finer one
// for a change time someone read).
timespec now() {
  timespec moment{};
  ::clock_gettime(CLOCK_REALTIME, &moment);
  return moment;
}

QByteArray momentText(const timespec& moment) {
  return QByteArray::number(qlonglong(moment.tv_sec)) + '.' + QByteArray::number(qlonglong(moment.tv_nsec));
}

std::optional<timespec> momentOf(const QByteArray& text) {
  const QList<QByteArray> parts = text.split('.');
  bool seconds = false;
  bool nanoseconds = false;
  if (parts.size() != 2) return std::nullopt;
  const timespec moment{parts[0].toLongLong(&seconds), parts[1].toLong(&nanoseconds)};
  if (!seconds || !nanoseconds) return std::nullopt;
  return moment;
}

// An entry left, one line: "<device>:<inode> <birth> <path, percent-encoded>".
QByteArray leftText(const TreeOwnership::LeftEntry& entry) {
  return entry.identity.text() + ' ' + QByteArray::fromStdString(entry.birth) + ' ' +
         QByteArray::fromStdString(entry.path).toPercentEncoding();
}

std::optional<TreeOwnership::LeftEntry> leftOf(const QByteArray& line) {
  const QList<QByteArray> parts = line.split(' ');
  if (parts.size() != 3 || parts[1].isEmpty()) return std::nullopt;
  const std::optional<FileIdentity> identity = FileIdentity::parse(parts[0]);
  if (!identity) return std::nullopt;
  return TreeOwnership::LeftEntry{QByteArray::fromPercentEncoding(parts[2]).toStdString(), *identity,
                                  parts[1].toStdString()};
}

// A note's text, one field a line: the object's birth (RootNotes::birthOf),
// the files/ folder's identity, the former owner, the user's uid and gid,
// when the handover began, how many entries its walk left ("-" while the
// walk has not ended) and each of them, and last the name in files/, which
// may hold any byte but a slash.
struct Note {
  static constexpr int kFixedLines = 7;

  QByteArray birth;
  FileIdentity files;
  uid_t formerOwner = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  timespec began{};
  std::optional<std::vector<TreeOwnership::LeftEntry>> left;
  QByteArray name;

  QByteArray text() const {
    QByteArray text = birth + '\n' + files.text() + '\n' + QByteArray::number(formerOwner) + '\n' +
                      QByteArray::number(uid) + '\n' + QByteArray::number(gid) + '\n' + momentText(began) + '\n';
    text += left ? QByteArray::number(qulonglong(left->size())) : QByteArray("-");
    text += '\n';
    if (left) {
      for (const TreeOwnership::LeftEntry& entry : *left) text += leftText(entry) + '\n';
    }
    return text + name;
  }

  static std::optional<Note> parse(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < kFixedLines + 1) return std::nullopt;
    Note note;
    note.birth = lines[0];
    const std::optional<FileIdentity> files = FileIdentity::parse(lines[1]);
    const std::optional<timespec> began = momentOf(lines[5]);
    bool owner = false;
    bool uid = false;
    bool gid = false;
    note.formerOwner = lines[2].toUInt(&owner);
    note.uid = lines[3].toUInt(&uid);
    note.gid = lines[4].toUInt(&gid);
    if (!files || !began || !owner || !uid || !gid) return std::nullopt;
    note.files = *files;
    note.began = *began;
    qsizetype headed = kFixedLines;
    if (lines[6] != "-") {
      bool counted = false;
      const qsizetype count = lines[6].toLongLong(&counted);
      if (!counted || count < 0 || lines.size() < kFixedLines + count + 1) return std::nullopt;
      note.left.emplace();
      for (qsizetype line = kFixedLines; line < kFixedLines + count; ++line) {
        const std::optional<TreeOwnership::LeftEntry> entry = leftOf(lines[line]);
        if (!entry) return std::nullopt;
        note.left->push_back(*entry);
      }
      headed += count;
    }
    qsizetype offset = 0;
    for (qsizetype line = 0; line < headed; ++line) offset += lines[line].size() + 1;
    // The name is the rest, line feeds and all.
    note.name = text.mid(offset);
    if (note.name.isEmpty() || note.name.contains('/') || note.name == "." || note.name == "..") return std::nullopt;
    return note;
  }
};

// The entry `path` below the object open as `objectFd`, reached a name at a
// time without following a link: open (O_PATH), or invalid.
FileDescriptor reach(int objectFd, const std::string& path) {
  // The object itself may be other than a folder.
  if (path.empty()) return FileDescriptor(::fcntl(objectFd, F_DUPFD_CLOEXEC, 0));
  FileDescriptor folder(::openat(objectFd, ".", O_PATH | O_CLOEXEC));
  size_t from = 0;
  for (;;) {
    const size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    if (!folder.valid() || name.empty()) return {};
    if (slash == std::string::npos) return FileDescriptor(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    folder = FileDescriptor(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
    from = slash + 1;
  }
}

bool isBefore(const timespec& one, const timespec& other) {
  return one.tv_sec < other.tv_sec || (one.tv_sec == other.tv_sec && one.tv_nsec < other.tv_nsec);
}

// When the handover noted for the object `object` (born as `birth`) began,
// read without taking its note; none when there is no such note.
std::optional<timespec> notedBegan(const struct stat& object, const QByteArray& birth) {
  const FileDescriptor notes(RootNotes::openFolder());
  if (!notes.valid()) return std::nullopt;
  const FileDescriptor held(::openat(notes.get(), noteName(object).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  const std::optional<QByteArray> text = held.valid() ? RootNotes::contentOf(held.get()) : std::nullopt;
  const std::optional<Note> note = text ? Note::parse(*text) : std::nullopt;
  if (!note || note->birth != birth) return std::nullopt;
  return note->began;
}

// Gives each entry a walk left below the object open as `objectFd` that is
// still the object it was (a folder with what is below it): what that
// leaves in turn, its paths below the object.
TreeOwnership::Outcome giveWhatWasLeft(int objectFd, const Note& note) {
  TreeOwnership::Outcome finished;
  for (const TreeOwnership::LeftEntry& entry : *note.left) {
    const FileDescriptor found = reach(objectFd, entry.path);
    struct statx status {};
    if (!found.valid() ||
        ::statx(found.get(), "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0 ||
        !entry.is(status))
      continue;
    // What a folder left holds was never seen: what came into it since the
    // handover began is no part of the item.
    const TreeOwnership::Outcome handed =
        TreeOwnership::giveUnchangedSince(found.get(), note.formerOwner, note.uid, note.gid, note.began);
    for (TreeOwnership::LeftEntry left : handed.leftEntries) {
      left.path = left.path.empty() ? entry.path : entry.path.empty() ? left.path
                                                                      : entry.path + '/' + left.path;
      finished.leftEntries.push_back(std::move(left));
    }
    finished.left += handed.left;
  }
  return finished;
}

// Finishes the note `name` of `notesFd`, held open and locked as `noteFd`,
// when it is one for the files/ folder `files` open as `filesFd`: whether it
// is done with (else it now names what is still left, or, when that cannot
// be written whole, still says what it said).
bool finish(int notesFd, const QByteArray& name, int noteFd, int filesFd, const FileIdentity& files) {
  const std::optional<QByteArray> text = RootNotes::contentOf(noteFd);
  if (!text) return false;
  std::optional<Note> note = Note::parse(*text);
  // A note that says nothing understandable (its writer killed while it
  // wrote) holds nothing anyone can finish.
  if (!note) return true;
  if (note->files != files) return false;
  const FileDescriptor object(::openat(filesFd, note->name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat found {};
  if (!object.valid() || ::fstat(object.get(), &found) != 0) return true;
  if (noteName(found) != name || RootNotes::birthOf(object.get()) != note->birth) return true;
  const TreeOwnership::Outcome handed =
      note->left ? giveWhatWasLeft(object.get(), *note)
                 : TreeOwnership::giveUnchangedSince(object.get(), note->formerOwner, note->uid, note->gid, note->began);
  if (handed.whole()) return true;
  note->left = handed.leftEntries;
  RootNotes::replaced(notesFd, name, note->text());
  return false;
}

// Whether the note `name` of `notesFd` may be one for the files/ folder
// `files`, read without taking it: a note for another trash is left to the
// runs into that trash, never locked here, since a run finishing it at that
// moment would take the lock for a live writer's and skip it. A note that
// cannot be read whole yet (its writer still writing, or killed while it
// wrote) may be anyone's: it is read again under its lock.
bool mayBeFor(int notesFd, const QByteArray& name, const FileIdentity& files) {
  const FileDescriptor note(::openat(notesFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!note.valid()) return false;
  const std::optional<QByteArray> text = RootNotes::contentOf(note.get());
  const std::optional<Note> parsed = text ? Note::parse(*text) : std::nullopt;
  return !parsed || parsed->files == files;
}

}  // namespace

int PendingHandover::write(int filesFd, const QByteArray& name, uid_t formerOwner, uid_t uid, gid_t gid,
                           std::optional<timespec> began) {
  if (::geteuid() != 0) return EPERM;
  struct stat object {};
  struct stat files {};
  if (::fstat(objectFd_, &object) != 0 || ::fstat(filesFd, &files) != 0) return errno;
  if (began) began_ = began;
  if (!began_) began_ = now();
  // A note a killed run left for this very object began earlier: what
  // changed since that moment stays out of the handover all the same.
  if (const std::optional<timespec> noted = notedBegan(object, RootNotes::birthOf(objectFd_)); noted && isBefore(*noted, *began_))
    began_ = noted;
  formerOwner_ = formerOwner;
  uid_ = uid;
  gid_ = gid;
  noteName_ = noteName(object);
  noteText_ = Note{RootNotes::birthOf(objectFd_), FileIdentity::of(files), formerOwner, uid, gid, *began_, std::nullopt, name}.text();
  return note_.write(noteName_, noteText_);
}

int PendingHandover::walkEnded(const TreeOwnership::Outcome& handed) {
  if (handed.whole()) {
    drop();
    return 0;
  }
  std::optional<Note> note = Note::parse(noteText_);
  if (!note) return EINVAL;
  note->left = handed.leftEntries;
  noteText_ = note->text();
  return note_.write(noteName_, noteText_);
}

TreeOwnership::Outcome PendingHandover::finishStopped() {
  const TreeOwnership::Outcome handed =
      TreeOwnership::giveUnchangedSince(objectFd_, formerOwner_, uid_, gid_, began_.value_or(now()));
  walkEnded(handed);
  return handed;
}

void PendingHandover::drop() { note_.drop(); }

int PendingHandover::finishIn(int filesFd) {
  if (::geteuid() != 0) return 0;
  struct stat files {};
  if (::fstat(filesFd, &files) != 0) return 0;
  const FileDescriptor notes(RootNotes::openFolder());
  if (!notes.valid()) return 0;
  RootNotes::sweepUnfinished(notes.get());
  std::vector<QByteArray> names;
  {
    const FileDescriptor listed(::openat(notes.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listed.valid()) return 0;
    DirectoryReader reader(16 * 1024);
    reader.begin(listed.get());
    DirectoryReader::Entry entry;
    while (reader.next(entry)) {
      if (entry.name.starts_with(kPrefix)) names.emplace_back(entry.name.data(), qsizetype(entry.name.size()));
    }
  }
  int finished = 0;
  for (const QByteArray& name : names) {
    if (!mayBeFor(notes.get(), name, FileIdentity::of(files))) continue;
    const FileDescriptor held = RootNotes::locked(notes.get(), name, false);
    if (!held.valid() || !finish(notes.get(), name, held.get(), filesFd, FileIdentity::of(files))) continue;
    RootNotes::remove(notes.get(), name, held.get());
    ++finished;
  }
  return finished;
}
