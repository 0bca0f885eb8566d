#include "ScratchMount.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

ScratchMount::ScratchMount(const std::string& parent, const std::string& size) : path_(parent + "/scratch-mount") {
  if (geteuid() != 0 || mkdir(path_.c_str(), 0755) != 0) return;
  const std::string options = "size=" + size + ",mode=0755";
  mounted_ = mount("trevant-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

ScratchMount::~ScratchMount() {
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  rmdir(path_.c_str());
}
