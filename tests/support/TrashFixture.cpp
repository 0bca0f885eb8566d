/*
 * Builds and inspects small file trees for tests through direct system calls. The basic makers
 * report nothing when a call fails; a test sees the result through the readers, which answer an
 * empty value for what they cannot read. chownTree and clearFlagsBelow walk whole trees with nftw,
 * and makeDropBox combines the makers with chownTree.
 */
#include "TrashFixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/FileImmutability.h"

namespace TrashFixture {

bool flagsWork(const QByteArray& folder) {
  const QByteArray probe = folder + "/.flags-probe";
  writeFile(probe);
  const bool works = FileImmutability::write(probe, {true, false}) == 0 &&
                     FileImmutability::of(probe) == FileImmutability::Flags{true, false};
  // An immutable file cannot be unlinked, so the flags go first.
  FileImmutability::write(probe, {});
  ::unlink(probe.constData());
  return works;
}

namespace {
int clearFlags(const char* path, const struct stat*, int type, struct FTW*) {
  // A link is passed over, as following it could change a file outside the tree.
  if (type != FTW_SL) FileImmutability::write(path, {});
  // Anything but 0 would end the walk at this entry.
  return 0;
}
// nftw passes no context: the owner to give goes through these.
uid_t chownUid;
gid_t chownGid;
int changeOwner(const char* path, const struct stat*, int, struct FTW*) {
  (void)::lchown(path, chownUid, chownGid);
  return 0;
}
}  // namespace

// FTW_PHYS keeps the walk from following links, FTW_MOUNT from entering other file systems. The
// root itself is visited too.
void clearFlagsBelow(const QByteArray& root) { ::nftw(root.constData(), clearFlags, 32, FTW_PHYS | FTW_MOUNT); }

// The owner passes through shared variables, so calls must not overlap. Without FTW_MOUNT the walk
// goes on into what is mounted below the root.
void chownTree(const QByteArray& root, uid_t uid, gid_t gid) {
  chownUid = uid;
  chownGid = gid;
  ::nftw(root.constData(), changeOwner, 32, FTW_PHYS);
}

// An existing file is emptied and keeps its mode; 0644, less the umask, counts only for a new one.
void writeFile(const QByteArray& path, const QByteArray& content) {
  const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return;
  const ssize_t written = ::write(descriptor, content.constData(), size_t(content.size()));
  (void)written;
  ::close(descriptor);
}

void makeFolder(const QByteArray& path) { ::mkdir(path.constData(), 0755); }

void makeLink(const QByteArray& target, const QByteArray& path) { (void)::symlink(target.constData(), path.constData()); }

// lstat makes a link whose target is gone count as an entry.
bool entryExists(const QByteArray& path) {
  struct stat status {};
  return ::lstat(path.constData(), &status) == 0;
}

std::vector<QByteArray> namesIn(const QByteArray& folder) {
  std::vector<QByteArray> names;
  DIR* directory = ::opendir(folder.constData());
  if (!directory) return names;
  while (const dirent* entry = ::readdir(directory)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(directory);
  // readdir promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<QByteArray> asideFoldersIn(const QByteArray& folder) {
  std::vector<QByteArray> aside;
  for (const QByteArray& name : namesIn(folder))
    if (name.startsWith(".trevant-aside-")) aside.push_back(name);
  return aside;
}

std::optional<Owner> ownerOf(const QByteArray& path) {
  struct stat status {};
  if (::lstat(path.constData(), &status) != 0) return std::nullopt;
  return Owner{status.st_uid, status.st_gid};
}

// A missing file and an empty one both answer empty content.
QByteArray contentOf(const QByteArray& path) {
  QByteArray content;
  const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return content;
  char buffer[4096];
  ssize_t count;
  while ((count = ::read(descriptor, buffer, sizeof buffer)) > 0) content.append(buffer, count);
  ::close(descriptor);
  return content;
}

bool makeDropBox(const QByteArray& drop, uid_t her, uid_t third) {
  makeFolder(drop);
  writeFile(drop + "/her file", "hers");
  makeFolder(drop + "/theirs");
  writeFile(drop + "/theirs/private", "the third user's");
  chownTree(drop + "/theirs", third, third);
  chownTree(drop + "/her file", her, her);
  // The sticky bit lets anyone add entries, but only an entry's owner, the folder's owner or root
  // may remove or rename one.
  return ::chown(drop.constData(), her, her) == 0 && ::chmod(drop.constData(), 01777) == 0;
}

}  // namespace TrashFixture
