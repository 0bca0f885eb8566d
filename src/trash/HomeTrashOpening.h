#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>

// Opens a user's trash folder and its files/ and info/, with the rights of
// the process that runs it, which must be the user's own (the user's
// process, or a child dropped to the user). The home trash is reached by
// the path the user's side names: the folders on the way may be reached
// through any link, as the user reaches them, since nothing is reached that
// the user could not reach. A trash in a top folder ($topdir/.Trash-$uid,
// or $uid in $topdir/.Trash) is the name given inside a folder already
// opened. The trash folder and its two parts are opened without following a
// link and must be the user's. Missing folders are made at mode 0700 when
// asked, and only on the item's device: a trash elsewhere would not take the
// item. run() makes system calls only, so that a forked child can run it.
class HomeTrashOpening {
 public:
  struct Answer {
    int errnum = 0;
    // How many names of the path were reached when it failed; one more for
    // files/, two more for info/.
    int reached = 0;
    // The trash is, or would be made, on another device than the item's.
    bool elsewhere = false;
    int files = -1;
    int info = -1;
  };

  // The home trash at the absolute path `homeTrash`.
  HomeTrashOpening(const QByteArray& homeTrash, dev_t itemDevice, uid_t owner, bool create);
  // The trash folder `name` inside the folder open as `folderFd` (kept open
  // by the caller while this runs); `path` is that trash folder's path.
  HomeTrashOpening(int folderFd, const QByteArray& name, const QByteArray& path, dev_t itemDevice, uid_t owner,
                   bool create);

  // Opens the folders: on success errnum 0 and files and info open; without
  // `create`, either part (or both) may be missing and is then left at -1.
  // The descriptors are the caller's.
  void run(Answer& answer) const;
  // The path up to the name an answer failed at.
  QByteArray concerned(const Answer& answer) const;

 private:
  void walk(Answer& answer) const;
  void openInFolder(Answer& answer) const;
  void openParts(int trashFd, Answer& answer) const;

  int folderFd_ = -1;
  QByteArray trashName_;
  QByteArray path_;
  QList<QByteArray> names_;
  dev_t itemDevice_;
  uid_t owner_;
  bool create_;
};
