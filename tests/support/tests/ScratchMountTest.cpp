#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SampleItemTree.h"
#include "ScratchMount.h"
#include "TempDir.h"

namespace fs = std::filesystem;

// A FAT or exFAT drive the tests pull out and plug in again while another
// process holds it for a moment, as a process looking it up does (a volume
// monitor reading its free space, say), and nothing of a drive (its FUSE
// daemon, its mount, its loop device) outlives it.

namespace {

std::string bytesOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The live processes whose command line holds `text`: "<pid> <command line>".
std::vector<std::string> processesNaming(const std::string& text) {
  std::vector<std::string> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    std::string command = bytesOf(entry.path().string() + "/cmdline");
    std::replace(command.begin(), command.end(), '\0', ' ');
    if (command.find(text) != std::string::npos) found.push_back(entry.path().filename().string() + " " + command);
  }
  return found;
}

// Whether something is mounted at `path` (a path without spaces).
bool mountedAt(const std::string& path) {
  std::istringstream table(bytesOf("/proc/self/mountinfo"));
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    if (point == path) return true;
  }
  return false;
}

// The loop devices whose backing file lies in `folder`.
std::vector<std::string> loopDevicesBackedFrom(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const fs::directory_entry& device : fs::directory_iterator("/sys/block", error)) {
    if (bytesOf(device.path().string() + "/loop/backing_file").starts_with(folder + "/")) {
      found.push_back(device.path().filename().string());
    }
  }
  return found;
}

// A child process whose working folder is `folder` from the moment this
// returns until `microseconds` later, when it ends: its pid.
pid_t holderOf(const std::string& folder, useconds_t microseconds) {
  int there[2];
  if (pipe(there) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(there[0]);
    if (chdir(folder.c_str()) != 0) _exit(1);
    [[maybe_unused]] const ssize_t told = write(there[1], "h", 1);
    usleep(microseconds);
    _exit(0);
  }
  close(there[1]);
  char byte = 0;
  const bool held = child > 0 && read(there[0], &byte, 1) == 1;
  close(there[0]);
  return held ? child : -1;
}

}  // namespace

// A drive held by another process for half a second when it is plugged in
// again, or when it goes: the unmount waits until the holder lets go, the
// drive comes back with what it held, and once the drive is gone its
// daemon has ended and nothing is mounted in its place or left on a loop
// device.
TEST(ScratchMount, ADriveHeldForAMomentIsPluggedInAgainOrGoesOnceLetGoLeavingNothing) {
  const struct {
    const char* name;
    ScratchMount::Kind kind;
  } drives[] = {{"FAT", ScratchMount::Kind::fatImage}, {"exFAT", ScratchMount::Kind::exfatImage}};
  for (const auto& drive : drives)
    for (const bool pluggedInAgain : {true, false}) {
      SCOPED_TRACE(std::string(drive.name) + (pluggedInAgain ? ", held as it is plugged in again" : ", held as it goes"));
      TempDir dir;
      std::string point;
      pid_t holder = -1;
      {
        ScratchMount mount(dir.path(), "8m", drive.kind);
        if (!mount.mounted()) GTEST_SKIP() << mount.why();
        point = mount.path();
        SampleItemTree::writeFile(point + "/kept", "kept bytes");
        holder = holderOf(point, 500000);
        ASSERT_GT(holder, 0);
        if (pluggedInAgain) {
          EXPECT_TRUE(mount.remount());
          EXPECT_EQ(bytesOf(point + "/kept"), "kept bytes");
        }
      }
      EXPECT_EQ(processesNaming(point), std::vector<std::string>{});
      EXPECT_FALSE(mountedAt(point));
      EXPECT_EQ(loopDevicesBackedFrom(dir.path()), std::vector<std::string>{});
      waitpid(holder, nullptr, 0);
    }
}
