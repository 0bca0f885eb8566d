#include "platform/PendingHandover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/DirectoryReader.h"
#include "platform/FileDescriptor.h"
#include "platform/FileIdentity.h"
#include "platform/RootNotes.h"
#include "platform/TreeOwnership.h"

namespace {

constexpr char kPrefix[] = "handover-";

QByteArray noteName(const struct stat& object) {
  return kPrefix + QByteArray::number(qulonglong(object.st_dev)) + '-' + QByteArray::number(qulonglong(object.st_ino));
}

// A note's text, one field a line: the object's birth (RootNotes::birthOf),
// the files/ folder's identity, the former owner, the user's uid and gid,
// and last the name in files/, which may hold any byte but a slash.
struct Note {
  QByteArray birth;
  FileIdentity files;
  uid_t formerOwner = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  QByteArray name;

  QByteArray text() const {
    return birth + '\n' + files.text() + '\n' + QByteArray::number(formerOwner) + '\n' + QByteArray::number(uid) + '\n' +
           QByteArray::number(gid) + '\n' + name;
  }

  static std::optional<Note> parse(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 6) return std::nullopt;
    Note note;
    note.birth = lines[0];
    const std::optional<FileIdentity> files = FileIdentity::parse(lines[1]);
    bool owner = false;
    bool uid = false;
    bool gid = false;
    note.formerOwner = lines[2].toUInt(&owner);
    note.uid = lines[3].toUInt(&uid);
    note.gid = lines[4].toUInt(&gid);
    // The name is the rest, line feeds and all.
    note.name = text.mid(lines[0].size() + lines[1].size() + lines[2].size() + lines[3].size() + lines[4].size() + 5);
    if (!files || !owner || !uid || !gid || note.name.isEmpty() || note.name.contains('/') || note.name == "." ||
        note.name == "..")
      return std::nullopt;
    note.files = *files;
    return note;
  }
};

// Finishes the note `name`, held open and locked as `noteFd`, when it is one
// for the files/ folder `files` open as `filesFd`: whether it is done with.
bool finish(const QByteArray& name, int noteFd, int filesFd, const FileIdentity& files) {
  const std::optional<QByteArray> text = RootNotes::contentOf(noteFd);
  if (!text) return false;
  const std::optional<Note> note = Note::parse(*text);
  // A note that says nothing understandable (its writer killed while it
  // wrote) holds nothing anyone can finish.
  if (!note) return true;
  if (note->files != files) return false;
  const FileDescriptor object(::openat(filesFd, note->name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat found {};
  if (!object.valid() || ::fstat(object.get(), &found) != 0) return true;
  if (noteName(found) != name || RootNotes::birthOf(object.get()) != note->birth) return true;
  return TreeOwnership::give(object.get(), note->formerOwner, note->uid, note->gid).whole();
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

int PendingHandover::write(int filesFd, const QByteArray& name, uid_t formerOwner, uid_t uid, gid_t gid) {
  if (::geteuid() != 0) return EPERM;
  struct stat object {};
  struct stat files {};
  if (::fstat(objectFd_, &object) != 0 || ::fstat(filesFd, &files) != 0) return errno;
  const QByteArray text =
      Note{RootNotes::birthOf(objectFd_), FileIdentity::of(files), formerOwner, uid, gid, name}.text();
  return note_.write(noteName(object), text);
}

void PendingHandover::drop() { note_.drop(); }

int PendingHandover::finishIn(int filesFd) {
  if (::geteuid() != 0) return 0;
  struct stat files {};
  if (::fstat(filesFd, &files) != 0) return 0;
  const FileDescriptor notes(RootNotes::openFolder());
  if (!notes.valid()) return 0;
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
    if (!held.valid() || !finish(name, held.get(), filesFd, FileIdentity::of(files))) continue;
    RootNotes::remove(notes.get(), name, held.get());
    ++finished;
  }
  return finished;
}
