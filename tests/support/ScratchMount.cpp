#include "ScratchMount.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {
// How long another process may hold the mount before an unmount gives up,
// and how long a FUSE daemon may take to end once its mount is gone. A
// process that looks the drive up (a volume monitor reading its free
// space, say) holds the mount until the look-up ends; on FUSE the look-up
// waits for the daemon, which under load answers slowly.
constexpr std::chrono::seconds kPatience{10};
constexpr useconds_t kPollMicroseconds = 10000;

// Runs a program with its arguments, its output dropped: whether it exited
// 0. `output`, when given, receives its standard output. `keptOpen`, when
// given, is a descriptor the program inherits.
bool runQuietly(const std::vector<std::string>& arguments, std::string* output = nullptr, int keptOpen = -1) {
  int pipeFds[2] = {-1, -1};
  if (output && pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    if (output) dup2(pipeFds[1], STDOUT_FILENO);
    if (keptOpen >= 0) fcntl(keptOpen, F_SETFD, 0);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (output) {
    close(pipeFds[1]);
    char buffer[256];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output->append(buffer, size_t(got));
    close(pipeFds[0]);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether `path` is a mount point now (a FUSE mount's daemon is ready).
bool isMountPoint(const std::string& path) {
  struct stat here {
  }, above{};
  return stat(path.c_str(), &here) == 0 && stat((path + "/..").c_str(), &above) == 0 && here.st_dev != above.st_dev;
}
}  // namespace

ScratchMount::ScratchMount(const std::string& parent, const std::string& size, Kind kind, int inodeSize,
                           int blockSize)
    : path_(parent + "/scratch-mount"), kind_(kind) {
  if (geteuid() != 0 || mkdir(path_.c_str(), 0755) != 0) return;
  if (kind == Kind::tmpfs) {
    const std::string options = "size=" + size + ",mode=0755";
    mounted_ = mount("trevant-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    return;
  }
  image_ = parent + "/scratch-image";
  if (!runQuietly({"truncate", "-s", size, image_})) return;
  if (isFat()) {
    std::vector<std::string> mkfs = {"mkfs.vfat", image_};
    if (kind == Kind::fat32Image) mkfs.insert(mkfs.begin() + 1, {"-F", "32"});
    mounted_ = runQuietly(mkfs) && mountThroughFuse();
    return;
  }
  if (kind == Kind::exfatImage) {
    // exfat-fuse mounts a block device only.
    std::string device;
    if (!runQuietly({"mkfs.exfat", image_}) || !runQuietly({"losetup", "-f", "--show", image_}, &device)) return;
    while (!device.empty() && device.back() == '\n') device.pop_back();
    loopDevice_ = device;
    mounted_ = mountThroughFuse();
    return;
  }
  std::vector<std::string> mkfs = {"mkfs.ext4", "-q", "-F", "-I", std::to_string(inodeSize)};
  if (blockSize) mkfs.insert(mkfs.end(), {"-b", std::to_string(blockSize)});
  mkfs.push_back(image_);
  // The loop device goes with the mount (mount -o loop sets autoclear).
  mounted_ = runQuietly(mkfs) && runQuietly({"mount", "-o", "loop,nosuid,nodev", image_, path_});
  if (mounted_) chmod(path_.c_str(), 0755);
}

bool ScratchMount::mountThroughFuse() {
  const std::string fatOptions = kind_ == Kind::fatImageForEveryone ? "rw+,allow_other"
                                 : kind_ == Kind::fuseOfAnotherName ? "rw+,subtype=passthrough"
                                                                    : "rw+";
  const std::vector<std::string> helper = isFat()
                                              ? std::vector<std::string>{"fusefat", "-o", fatOptions, image_, path_}
                                              : std::vector<std::string>{"mount.exfat-fuse", loopDevice_, path_};
  // The helper leaves the daemon behind it, which keeps the descriptors it
  // was started with: the writing end of the pipe closes when it ends.
  int ends[2] = {-1, -1};
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  const bool made = runQuietly(helper, nullptr, ends[1]);
  close(ends[1]);
  daemonEnd_ = ends[0];
  if (made && isMountPoint(path_)) return true;
  // A mount its daemon does not serve.
  if (made) umount2(path_.c_str(), MNT_DETACH);
  return false;
}

bool ScratchMount::unmount() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (umount2(path_.c_str(), 0) != 0) {
    if (errno != EBUSY || std::chrono::steady_clock::now() > deadline) return false;
    usleep(kPollMicroseconds);
  }
  mounted_ = false;
  return true;
}

bool ScratchMount::daemonEnded() {
  if (daemonEnd_ < 0) return true;
  // Nothing is ever written to the pipe: it turns readable only when the
  // last holder of its writing end has gone.
  pollfd end{daemonEnd_, POLLIN, 0};
  const int milliseconds = int(std::chrono::milliseconds(kPatience).count());
  int ready = 0;
  while ((ready = poll(&end, 1, milliseconds)) < 0 && errno == EINTR) {
  }
  close(daemonEnd_);
  daemonEnd_ = -1;
  return ready == 1;
}

bool ScratchMount::remount() {
  if (!mounted_ || (!isFat() && kind_ != Kind::exfatImage)) return false;
  // The old daemon has written the image out and let the device go before
  // the new one reads them.
  if (!unmount() || !daemonEnded()) return false;
  mounted_ = mountThroughFuse();
  return mounted_;
}

pid_t ScratchMount::daemon() const {
  struct stat pipeEnd {};
  if (daemonEnd_ < 0 || fstat(daemonEnd_, &pipeEnd) != 0) return -1;
  // The daemon is the process that holds the writing end of the pipe.
  const std::string pipeName = "pipe:[" + std::to_string(pipeEnd.st_ino) + "]";
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return -1;
  pid_t found = -1;
  while (const dirent* process = readdir(processes)) {
    const pid_t pid = pid_t(std::atoi(process->d_name));
    if (pid <= 0 || pid == getpid()) continue;
    const std::string folder = std::string("/proc/") + process->d_name;
    DIR* descriptors = opendir((folder + "/fd").c_str());
    if (descriptors == nullptr) continue;
    while (const dirent* descriptor = readdir(descriptors)) {
      char target[64] = {};
      const std::string link = folder + "/fd/" + descriptor->d_name;
      if (readlink(link.c_str(), target, sizeof target - 1) > 0 && target == pipeName) found = pid;
    }
    closedir(descriptors);
    if (found > 0) break;
  }
  closedir(processes);
  return found;
}

std::string ScratchMount::why() const {
  if (geteuid() != 0) return "a file system is mounted by root only";
  switch (kind_) {
    case Kind::tmpfs:
      return "the tmpfs could not be mounted";
    case Kind::ext4Image:
      return "the ext4 image could not be made or mounted (mkfs.ext4 and a loop device are needed)";
    case Kind::fatImage:
    case Kind::fat32Image:
    case Kind::fatImageForEveryone:
    case Kind::fuseOfAnotherName:
      return "the FAT image could not be made or mounted (mkfs.vfat, fusefat and /dev/fuse are needed)";
    case Kind::exfatImage:
      return "the exFAT image could not be made or mounted (mkfs.exfat, exfat-fuse, a loop device and /dev/fuse are "
             "needed)";
  }
  return {};
}

ScratchMount::~ScratchMount() {
  // Lazily when another process holds the drive for good: its daemon then
  // ends once that process lets go.
  if (mounted_ && !unmount()) umount2(path_.c_str(), MNT_DETACH);
  // A FUSE daemon ends once its mount goes, and lets the loop device go.
  daemonEnded();
  if (!loopDevice_.empty()) runQuietly({"losetup", "-d", loopDevice_});
  rmdir(path_.c_str());
  if (!image_.empty()) unlink(image_.c_str());
}
