#pragma once

#include <sys/types.h>

#include <QByteArray>

#include "platform/FileDescriptor.h"
#include "platform/FileIdentity.h"

// A folder that only this process's user can change (mode 0700, its own),
// made inside a folder on an entry's device, where root moves the entry
// before it acts on it. Once the entry is inside, no other user can
// exchange it for another object, so what is checked there is what is then
// acted on; an entry that proves to be another object than the expected one
// goes back where it came from, untouched.
class AsideFolder {
 public:
  AsideFolder() = default;
  // Removes the folder from where it was made, when it is empty again.
  ~AsideFolder();
  AsideFolder(const AsideFolder&) = delete;
  AsideFolder& operator=(const AsideFolder&) = delete;

  // Makes the folder inside the folder open as `parentFd`, on `device`:
  // 0, or the errno (EACCES when what was opened is not a private folder of
  // this user's on that device).
  int make(int parentFd, dev_t device);
  // Moves `name` of the folder open as `fromFd` in, without following or
  // replacing anything, and checks that it is `expected`; when it is not,
  // puts it back (never replacing what stands at its name by then) and
  // answers ESTALE. 0, ESTALE, or the errno of the move.
  int takeIn(int fromFd, const char* name, const FileIdentity& expected);
  // The entry taken in, for *at calls: inside folderFd() as entryName().
  int folderFd() const { return folder_.get(); }
  static const char* entryName() { return "entry"; }
  // Moves the entry taken in to `name` in the folder open as `toFd`, never
  // replacing anything: 0, EEXIST when the name is taken, or the errno.
  int moveOut(int toFd, const char* name);
  // Puts the entry taken in back where it came from: 0 or the errno.
  int putBack();

 private:
  FileDescriptor folder_;
  int parentFd_ = -1;
  QByteArray name_;
  int fromFd_ = -1;
  QByteArray fromName_;
};
