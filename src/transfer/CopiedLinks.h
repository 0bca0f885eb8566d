#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

// The copies of hard-linked sources that the items of one run made in one
// destination folder, so that a later item whose entries are links of the
// same objects links to those copies instead of copying them again: two
// chosen links of one file, or a file and a chosen folder holding a link to
// it, arrive as one file with two names, as `cp -a a b dest/` and
// `mv a b dest/` leave them. Only the copies of items that were put in
// place are offered, and only while each still is the object that was made.
class CopiedLinks {
 public:
  // A source object: its device and inode.
  using Source = std::pair<dev_t, ino_t>;
  // Each copied source object to the path of its copy, relative to the
  // destination folder.
  using Copies = std::map<Source, std::string>;

  // The path (relative to `folderFd`) of the copy an earlier item made of
  // the source object examined as `source`, when `folderFd` is the folder
  // that item was put in and the copy is still there, with the size and
  // modification time the source has now; empty otherwise. The source's
  // link count does not matter: a move removes the earlier items' links.
  // The size and time tell a source written since its copy was made, or a
  // new file on an inode the run freed, from the object that was copied.
  std::string earlierCopy(int folderFd, const struct statx& source) const;
  // The copies the item in progress made, under its hidden name; they
  // count once the item is put in place (see keep), and are forgotten when
  // another item offers its own.
  void offer(Copies copies);
  // The item offered last lies in `folderFd` under `name` now, no longer
  // under `hiddenName`: its copies count for the items that follow. A
  // folder other than the earlier items' starts the run's copies afresh.
  void keep(int folderFd, std::string_view hiddenName, std::string_view name);

 private:
  struct Copy {
    std::string path;
    Source identity;  // of the copy, so that an entry put in its place is not linked to
  };

  Source folder_{};
  std::map<Source, Copy> kept_;
  Copies offered_;
};
