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
#include "files/GuardedPath.h"
#include "rootfiles/AsideFolder.h"
#include "rootfiles/RootNotes.h"
#include "rootfiles/TreeOwnership.h"

namespace {

// The notes of this form, which name what the scan read. A note of the
// form before ("handover-"), which named only when the handover began, is
// no note of this one: left alone, it gives nothing.
constexpr char kPrefix[] = "handover2-";

QByteArray noteName(const struct stat& object) {
  return kPrefix + QByteArray::number(qulonglong(object.st_dev)) + '-' + QByteArray::number(qulonglong(object.st_ino));
}

// Where root's aside folder for the object was made, one line: "-" when
// none, else "<the folder's identity> <its path, percent-encoded>".
QByteArray asideText(const std::optional<PendingHandover::AsideParent>& aside) {
  if (!aside) return "-";
  return aside->identity.text() + ' ' + aside->path.toPercentEncoding();
}

std::optional<std::optional<PendingHandover::AsideParent>> asideOf(const QByteArray& line) {
  if (line == "-") return std::optional<PendingHandover::AsideParent>();
  const qsizetype space = line.indexOf(' ');
  const std::optional<FileIdentity> identity = space < 0 ? std::nullopt : FileIdentity::parse(line.left(space));
  const QByteArray path = QByteArray::fromPercentEncoding(line.mid(space + 1));
  if (!identity || !path.startsWith('/')) return std::nullopt;
  return std::optional<PendingHandover::AsideParent>(PendingHandover::AsideParent{path, *identity});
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
// what the scan that chose the object read below it and when it began
// (ScannedEntries::text), where root's aside folder for it was made, how
// many entries its walk left ("-" while the walk has not ended) and each of
// them, and last the name in files/, which may hold any byte but a slash.
struct Note {
  static constexpr int kFixedLines = 8;

  QByteArray birth;
  FileIdentity files;
  uid_t formerOwner = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  ScannedEntries scanned;
  std::optional<PendingHandover::AsideParent> aside;
  std::optional<std::vector<TreeOwnership::LeftEntry>> left;
  QByteArray name;

  QByteArray text() const {
    QByteArray text = birth + '\n' + files.text() + '\n' + QByteArray::number(formerOwner) + '\n' +
                      QByteArray::number(uid) + '\n' + QByteArray::number(gid) + '\n' + scanned.text() + '\n' +
                      asideText(aside) + '\n';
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
    const std::optional<ScannedEntries> scanned = ScannedEntries::parse(lines[5]);
    const std::optional<std::optional<PendingHandover::AsideParent>> aside = asideOf(lines[6]);
    bool owner = false;
    bool uid = false;
    bool gid = false;
    note.formerOwner = lines[2].toUInt(&owner);
    note.uid = lines[3].toUInt(&uid);
    note.gid = lines[4].toUInt(&gid);
    if (!files || !scanned || !aside || !owner || !uid || !gid) return std::nullopt;
    note.files = *files;
    note.scanned = *scanned;
    note.aside = *aside;
    qsizetype headed = kFixedLines;
    if (lines[7] != "-") {
      bool counted = false;
      const qsizetype count = lines[7].toLongLong(&counted);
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

// The note left for the object `object` (born as `birth`), read without
// taking it; none when there is no such note.
std::optional<Note> notedFor(const struct stat& object, const QByteArray& birth) {
  const FileDescriptor notes(RootNotes::openFolder());
  if (!notes.valid()) return std::nullopt;
  const FileDescriptor held(::openat(notes.get(), noteName(object).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  const std::optional<QByteArray> text = held.valid() ? RootNotes::contentOf(held.get()) : std::nullopt;
  const std::optional<Note> note = text ? Note::parse(*text) : std::nullopt;
  if (!note || note->birth != birth) return std::nullopt;
  return note;
}

// Gives each entry a walk left below the object open as `objectFd` that is
// still the object it was, and still as the scan read it (a folder with
// what is below it): what that leaves in turn, its paths below the object.
TreeOwnership::Outcome giveWhatWasLeft(int objectFd, const Note& note) {
  TreeOwnership::Outcome finished;
  for (const TreeOwnership::LeftEntry& entry : *note.left) {
    const FileDescriptor found = reach(objectFd, entry.path);
    struct statx status {};
    if (!found.valid() ||
        ::statx(found.get(), "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0 ||
        !entry.is(status))
      continue;
    const TreeOwnership::Outcome handed =
        TreeOwnership::giveLeft(found.get(), note.formerOwner, note.uid, note.gid, note.scanned);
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
                 : TreeOwnership::give(object.get(), note->formerOwner, note->uid, note->gid, note->scanned);
  if (handed.whole()) return true;
  note->left = handed.leftEntries;
  RootNotes::replaced(notesFd, name, note->text());
  return false;
}

// The note `name` of `notesFd`, read without taking it, when it may be one
// for the files/ folder `files`: a note for another trash is left to the
// runs into that trash, never locked here, since a run finishing it at that
// moment would take the lock for a live writer's and skip it. A note that
// cannot be read whole yet (its writer still writing, or killed while it
// wrote) may be anyone's: it is read again under its lock (then with no
// text here).
std::optional<std::optional<Note>> mayBeFor(int notesFd, const QByteArray& name, const FileIdentity& files) {
  const FileDescriptor note(::openat(notesFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!note.valid()) return std::nullopt;
  const std::optional<QByteArray> text = RootNotes::contentOf(note.get());
  const std::optional<Note> parsed = text ? Note::parse(*text) : std::nullopt;
  if (parsed && parsed->files != files) return std::nullopt;
  return std::optional<std::optional<Note>>(parsed);
}

// Finishes what the run that wrote `note` left in the folder where it made
// its aside folder (AsideFolder::recover): the item put back, or given to
// the user from the trash `filesFd`, and root's folder gone. The folder is
// reached a name at a time as the user's own work reaches it, and must be
// the one noted.
void recoverAsideOf(const Note& note, int filesFd) {
  if (!note.aside) return;
  const int fd = GuardedPath::openFolder(note.aside->path, note.uid);
  if (fd < 0) return;
  const FileDescriptor folder(fd);
  struct stat opened {};
  if (::fstat(folder.get(), &opened) != 0 || FileIdentity::of(opened) != note.aside->identity) return;
  const AsideFolder::Handover handover{filesFd, note.uid, note.gid};
  AsideFolder::recover(folder.get(), &handover);
}

}  // namespace

int PendingHandover::write(int filesFd, const QByteArray& name, uid_t formerOwner, uid_t uid, gid_t gid,
                           const ScannedEntries& scanned, std::optional<AsideParent> aside) {
  if (::geteuid() != 0) return EPERM;
  struct stat object {};
  struct stat files {};
  if (::fstat(objectFd_, &object) != 0 || ::fstat(filesFd, &files) != 0) return errno;
  const QByteArray birth = RootNotes::birthOf(objectFd_);
  if (!scanned_) {
    scanned_ = scanned;
    // A note a killed run left for this very object says what its scan
    // read: only what both scans read, and what changed since neither
    // began, is the object's.
    if (const std::optional<Note> noted = notedFor(object, birth)) {
      scanned_ = scanned_->sharedWith(noted->scanned);
      if (!aside) aside = noted->aside;
    }
  }
  formerOwner_ = formerOwner;
  uid_ = uid;
  gid_ = gid;
  noteName_ = noteName(object);
  noteText_ = Note{birth, FileIdentity::of(files), formerOwner, uid, gid, *scanned_, aside, std::nullopt, name}.text();
  return note_.write(noteName_, noteText_);
}

int PendingHandover::walkEnded(const TreeOwnership::Outcome& handed) {
  if (handed.whole()) return 0;
  std::optional<Note> note = Note::parse(noteText_);
  if (!note) return EINVAL;
  note->left = handed.leftEntries;
  noteText_ = note->text();
  return note_.write(noteName_, noteText_);
}

TreeOwnership::Outcome PendingHandover::finishStopped() {
  const TreeOwnership::Outcome handed =
      TreeOwnership::give(objectFd_, formerOwner_, uid_, gid_, scanned_.value_or(ScannedEntries()));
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
    const std::optional<std::optional<Note>> note = mayBeFor(notes.get(), name, FileIdentity::of(files));
    if (!note) continue;
    // Root's folder beside the item first: a run killed with the item in
    // it, or before it removed that folder, left it there. A live run holds
    // its folder, which stays. The handover this may finish takes the note
    // itself.
    if (*note) recoverAsideOf(**note, filesFd);
    const FileDescriptor held = RootNotes::locked(notes.get(), name, false);
    if (!held.valid() || !finish(notes.get(), name, held.get(), filesFd, FileIdentity::of(files))) continue;
    RootNotes::remove(notes.get(), name, held.get());
    ++finished;
  }
  return finished;
}
