#include "ScratchMount.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {
// Runs a program with its arguments, its output dropped: whether it exited 0.
bool runQuietly(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

ScratchMount::ScratchMount(const std::string& parent, const std::string& size, Kind kind, int inodeSize)
    : path_(parent + "/scratch-mount") {
  if (geteuid() != 0 || mkdir(path_.c_str(), 0755) != 0) return;
  if (kind == Kind::tmpfs) {
    const std::string options = "size=" + size + ",mode=0755";
    mounted_ = mount("trevant-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    return;
  }
  image_ = parent + "/scratch-image";
  // The loop device goes with the mount (mount -o loop sets autoclear).
  mounted_ = runQuietly({"truncate", "-s", size, image_}) && runQuietly({"mkfs.ext4", "-q", "-F", "-I", std::to_string(inodeSize), image_}) &&
             runQuietly({"mount", "-o", "loop,nosuid,nodev", image_, path_});
  if (mounted_) chmod(path_.c_str(), 0755);
}

std::string ScratchMount::why() const {
  if (geteuid() != 0) return "a file system is mounted by root only";
  return image_.empty() ? "the tmpfs could not be mounted"
                        : "the ext4 image could not be made or mounted (mkfs.ext4 and a loop device are needed)";
}

ScratchMount::~ScratchMount() {
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  rmdir(path_.c_str());
  if (!image_.empty()) unlink(image_.c_str());
}
