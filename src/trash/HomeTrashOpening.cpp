/*
 * Opens a trash folder's files/ and info/ and gathers the result in one Answer. A home trash is
 * first tried by its whole path; only when that fails is it walked name by name from "/", to make
 * what is missing or to learn which name refused. A trash inside a folder already open is opened
 * by its name there. Once the trash folder itself is open, openParts checks its device and opens
 * the two parts.
 */
#include "trash/HomeTrashOpening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "trash/OwnedFolder.h"

namespace {

// O_PATH needs no read permission, so a folder the user may pass through but not list does not
// stop the walk.
constexpr int kWayFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

dev_t deviceOfOpen(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 ? status.st_dev : 0;
}

}  // namespace

HomeTrashOpening::HomeTrashOpening(const QByteArray& homeTrash, dev_t itemDevice, uid_t owner, bool create)
    : path_(homeTrash), itemDevice_(itemDevice), owner_(owner), create_(create) {
  for (const QByteArray& name : homeTrash.split('/')) {
    if (!name.isEmpty()) names_.append(name);
  }
}

HomeTrashOpening::HomeTrashOpening(int folderFd, const QByteArray& name, const QByteArray& path, dev_t itemDevice,
                                   uid_t owner, bool create)
    : folderFd_(folderFd), trashName_(name), path_(path), itemDevice_(itemDevice), owner_(owner), create_(create) {}

void HomeTrashOpening::run(Answer& answer) const {
  answer = Answer{};
  if (folderFd_ >= 0) {
    openInFolder(answer);
    return;
  }
  if (!path_.startsWith('/') || names_.isEmpty()) {
    answer.errnum = EINVAL;
    return;
  }
  // Most often the trash is there: one call opens it.
  bool made = false;
  // Nothing is made here, since the parent's device is not known yet. Any failure leads to the
  // walk, which meets it again at the name it belongs to.
  const int trash = OwnedFolder::open(AT_FDCWD, path_.constData(), owner_, false, made);
  if (trash >= 0) {
    answer.reached = static_cast<int>(names_.size());
    openParts(trash, answer);
    ::close(trash);
    return;
  }
  walk(answer);
}

// Name by name from "/", making what is missing on the item's device.
void HomeTrashOpening::walk(Answer& answer) const {
  int current = ::open("/", kWayFlags);
  if (current < 0) {
    answer.errnum = errno;
    return;
  }
  const qsizetype last = names_.size() - 1;
  for (qsizetype index = 0; index <= last; ++index) {
    answer.reached = static_cast<int>(index + 1);
    const char* name = names_[index].constData();
    // Judged on the parent, because a folder made in it lands on the parent's device.
    const bool onItsDevice = deviceOfOpen(current) == itemDevice_;
    int next;
    if (index == last) {
      bool made = false;
      next = OwnedFolder::open(current, name, owner_, create_ && onItsDevice, made);
      // The negative result goes into errno so that both branches share the failure handling
      // below.
      if (next < 0) errno = -next;
    } else {
      next = ::openat(current, name, kWayFlags);
      if (next < 0 && errno == ENOENT && create_ && onItsDevice) {
        // EEXIST means someone else made the folder in between: it is opened like one made here.
        if (::mkdirat(current, name, S_IRWXU) != 0 && errno != EEXIST)
          next = -1;
        else
          next = ::openat(current, name, kWayFlags);
      }
    }
    if (next < 0) {
      answer.errnum = errno;
      answer.elsewhere = !onItsDevice;
      ::close(current);
      return;
    }
    ::close(current);
    current = next;
  }
  openParts(current, answer);
  ::close(current);
}

void HomeTrashOpening::openInFolder(Answer& answer) const {
  bool made = false;
  const int trash = OwnedFolder::open(folderFd_, trashName_.constData(), owner_, create_, made);
  if (trash < 0) {
    answer.errnum = -trash;
    return;
  }
  openParts(trash, answer);
  ::close(trash);
  // A trash folder made just now whose parts could not be made (a full
  // drive has room for its entry, not for theirs) is no trash: it goes.
  if (made && answer.errnum) ::unlinkat(folderFd_, trashName_.constData(), AT_REMOVEDIR);
}

void HomeTrashOpening::openParts(int trashFd, Answer& answer) const {
  // Checked before any part is made, as a link on the way may have led to another device.
  if (deviceOfOpen(trashFd) != itemDevice_) {
    answer.elsewhere = true;
    answer.errnum = EXDEV;
    return;
  }
  int* parts[] = {&answer.files, &answer.info};
  const char* names[] = {"files", "info"};
  bool madeFiles = false;
  for (int index = 0; index < 2; ++index) {
    bool made = false;
    const int fd = OwnedFolder::open(trashFd, names[index], owner_, create_, made);
    if (fd >= 0) {
      *parts[index] = fd;
      madeFiles = madeFiles || (index == 0 && made);
    } else if (!(fd == -ENOENT && !create_)) {
      // Only info/ can fail with files/ open; a failed answer leaves the caller no descriptor to
      // close.
      if (answer.files >= 0) ::close(answer.files);
      answer.files = -1;
      // Nothing made just now is left behind, empty.
      if (madeFiles) ::unlinkat(trashFd, names[0], AT_REMOVEDIR);
      answer.errnum = -fd;
      answer.reached = static_cast<int>(names_.size()) + 1 + index;
      return;
    }
  }
}

// With the path /home/u/T, reached 2 gives "/home/u", 4 gives "/home/u/T/files" and 5
// "/home/u/T/info".
QByteArray HomeTrashOpening::concerned(const Answer& answer) const {
  if (answer.reached > names_.size()) return path_ + (answer.reached == names_.size() + 1 ? "/files" : "/info");
  QByteArray path;
  for (int index = 0; index < answer.reached; ++index) path += '/' + names_[index];
  return path.isEmpty() ? QByteArray("/") : path;
}
