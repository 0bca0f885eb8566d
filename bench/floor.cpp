// The least a scan of one folder can cost: four threads read its folders
// with openat, getdents64 and one statx per entry (as the scanner reads
// them), sum the allocated blocks (a multiply linked file once, folders'
// own blocks included, other file systems not entered) and build nothing.
// Prints one line:
//   files=N folders=N bytes=N seconds=S
// Plain C++ without Qt or the application's libraries (only the scanner's
// set of hard links), so that its start costs nothing either.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scan/HardLinkSet.h"

namespace {

constexpr int kThreads = 4;
constexpr int kOpenFolderBudget = 256;
constexpr size_t kBufferBytes = 32 * 1024;
constexpr unsigned kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
constexpr unsigned kStatMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_NLINK | STATX_BLOCKS;

std::atomic<int> openFolders{0};

// A descriptor shared by the sub-folders that open relative to it.
struct OpenFolder {
  explicit OpenFolder(int descriptor) : fd(descriptor) { openFolders.fetch_add(1); }
  ~OpenFolder() {
    close(fd);
    openFolders.fetch_sub(1);
  }
  int fd;
};

struct Folder {
  std::shared_ptr<OpenFolder> parent;  // null: open `path` itself
  std::string path;
  size_t nameOffset = 0;
};

// Folders waiting for a thread, and how many threads wait for one.
class SharedQueue {
 public:
  void push(std::vector<Folder>& folders, size_t count) {
    {
      std::lock_guard lock(mutex_);
      for (size_t i = 0; i < count; ++i) folders_.push_back(std::move(folders[i]));
    }
    folders.erase(folders.begin(), folders.begin() + static_cast<long>(count));
    wake_.notify_all();
  }
  // False once every thread waits and nothing is left.
  bool pop(Folder& folder) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    if (folders_.empty() && waiting_ == kThreads) {
      done_ = true;
      wake_.notify_all();
      return false;
    }
    wake_.wait(lock, [this] { return !folders_.empty() || done_; });
    if (done_) return false;
    --waiting_;
    folder = std::move(folders_.back());
    folders_.pop_back();
    return true;
  }
  bool someoneWaits() const { return waiting_.load(std::memory_order_relaxed) > 0; }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Folder> folders_;
  std::atomic<int> waiting_{0};
  bool done_ = false;
};

struct Totals {
  uint64_t files = 0;
  uint64_t folders = 0;
  uint64_t bytes = 0;
};

class Walker {
 public:
  Walker(SharedQueue& queue, HardLinkSet& links, uint64_t device) : queue_(queue), links_(links), device_(device) {}

  void run() {
    Folder folder;
    while (queue_.pop(folder)) {
      stack_.push_back(std::move(folder));
      while (!stack_.empty()) {
        Folder next = std::move(stack_.back());
        stack_.pop_back();
        read(next);
        // Keeps the newest folder, gives the older ones to threads that wait.
        if (stack_.size() > 1 && queue_.someoneWaits()) queue_.push(stack_, stack_.size() / 2);
      }
    }
  }

  Totals totals;

 private:
  void read(Folder& folder) {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
    int fd = folder.parent ? openat(folder.parent->fd, folder.path.c_str() + folder.nameOffset, flags)
                           : open(folder.path.c_str(), flags & ~O_NOFOLLOW);
    folder.parent.reset();
    if (fd < 0) return;
    auto open = std::make_shared<OpenFolder>(fd);
    const bool share = openFolders.load() <= kOpenFolderBudget;
    for (;;) {
      const long got = syscall(SYS_getdents64, fd, buffer_, kBufferBytes);
      if (got <= 0) break;
      for (long at = 0; at < got;) {
        auto* entry = reinterpret_cast<const dirent64*>(buffer_ + at);
        at += entry->d_reclen;
        visit(folder, share ? open : nullptr, fd, entry);
      }
    }
  }

  void visit(const Folder& folder, const std::shared_ptr<OpenFolder>& open, int fd, const dirent64* entry) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) return;
    if (entry->d_type != DT_REG && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) return;
    struct statx info {};
    if (statx(fd, name, kStatFlags, kStatMask, &info) != 0) return;
    const uint64_t device = makedev(info.stx_dev_major, info.stx_dev_minor);
    if (S_ISDIR(info.stx_mode)) {
      if (device != device_) return;
      ++totals.folders;
      totals.bytes += info.stx_blocks * 512;
      Folder child;
      child.parent = open;
      child.path.reserve(folder.path.size() + 1 + std::strlen(name));
      child.path = folder.path;
      child.path.push_back('/');
      child.nameOffset = child.path.size();
      child.path.append(name);
      stack_.push_back(std::move(child));
    } else if (S_ISREG(info.stx_mode)) {
      ++totals.files;
      if (info.stx_nlink > 1 && !links_.insertFirst(device, info.stx_ino)) return;
      totals.bytes += info.stx_blocks * 512;
    }
  }

  SharedQueue& queue_;
  HardLinkSet& links_;
  const uint64_t device_;
  std::vector<Folder> stack_;
  alignas(8) char buffer_[kBufferBytes];
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  struct statx root {};
  if (statx(AT_FDCWD, argv[1], AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC, STATX_BLOCKS, &root) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  SharedQueue queue;
  HardLinkSet links;
  std::vector<std::unique_ptr<Walker>> walkers;
  for (int i = 0; i < kThreads; ++i) {
    walkers.push_back(std::make_unique<Walker>(queue, links, makedev(root.stx_dev_major, root.stx_dev_minor)));
  }
  std::vector<Folder> first(1);
  first[0].path = argv[1];
  queue.push(first, 1);
  std::vector<std::thread> threads;
  for (auto& walker : walkers) threads.emplace_back([&walker] { walker->run(); });
  for (std::thread& thread : threads) thread.join();

  Totals all{0, 1, root.stx_blocks * 512};
  for (auto& walker : walkers) {
    all.files += walker->totals.files;
    all.folders += walker->totals.folders;
    all.bytes += walker->totals.bytes;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("files=%llu folders=%llu bytes=%llu seconds=%.3f\n", static_cast<unsigned long long>(all.files),
              static_cast<unsigned long long>(all.folders), static_cast<unsigned long long>(all.bytes), seconds);
  return 0;
}
