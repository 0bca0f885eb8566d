/*
 * Builds and mounts a scratch ext4 file system step by step: root check, mount folder, sized image
 * file, mkfs, mount. The first step that fails stores its reason and returns, leaving the mounted
 * flag false. The destructor takes the mount, folder and image away in that order.
 */
#include "Ext4Image.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr off_t kImageBytes = 16 << 20;

// Runs a command line of words that need no quoting (the paths are our own
// temporary folder's); true when it exits with 0.
bool ran(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

Ext4Image::Ext4Image(const std::string& parent, int inodeSize)
    : image_(parent + "/ext4-" + std::to_string(inodeSize) + ".img"),
      path_(parent + "/ext4-" + std::to_string(inodeSize)) {
  if (::geteuid() != 0) {
    why_ = "an ext4 image is mounted by root only";
    return;
  }
  if (::mkdir(path_.c_str(), 0755) != 0) {
    why_ = "the mount folder cannot be made";
    return;
  }
  // O_EXCL refuses an image that already exists; ftruncate then sets the size without writing
  // data.
  const int fd = ::open(image_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  const bool sized = fd >= 0 && ::ftruncate(fd, kImageBytes) == 0;
  if (fd >= 0) ::close(fd);
  if (!sized || !ran("mkfs.ext4 -q -F -I " + std::to_string(inodeSize) + " -O ^has_journal " + image_)) {
    why_ = "mkfs.ext4 could not make the image";
    return;
  }
  if (!ran("mount -o loop,nosuid,nodev " + image_ + " " + path_)) {
    why_ = "the image cannot be mounted (no loop device?)";
    return;
  }
  mounted_ = true;
  ::chmod(path_.c_str(), 0755);
}

Ext4Image::~Ext4Image() {
  // MNT_DETACH unhooks the mount even while something still uses it, so the folder can be removed
  // next.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  ::rmdir(path_.c_str());
  ::unlink(image_.c_str());
}
