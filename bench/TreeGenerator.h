// Makes a folder tree for the benchmarks, the same for the same seed: folders
// of every size from a handful of entries to a few thousand, nested up to
// twelve deep; names of 3 to 40 bytes with spaces, dots and dashes inside and
// now and then a letter outside ASCII; every n-th file holding 1 byte to
// 64 KiB of data and the others empty; and a few second names of data files
// (hard links, some in other folders) and dangling symbolic links.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

class TreeGenerator {
 public:
  struct Options {
    // Entries that are not folders: files, second names and symbolic links.
    long files = 0;
    uint64_t seed = 7;
    // Every dataEvery-th file gets data, the first one included.
    long dataEvery = 20;
    // When given, making stops (as on a failure) once it is nonzero: a
    // signal handler's flag.
    const volatile std::sig_atomic_t* stop = nullptr;
  };

  struct Made {
    long files = 0;  // every entry that is not a folder
    long folders = 0;  // the top folder included
    long hardLinks = 0;
    long symlinks = 0;
    long long dataBytes = 0;
    int deepest = 0;
  };

  static constexpr int kMostDepth = 12;
  static constexpr int kMostData = 64 * 1024;

  // Makes the tree in the new folder `top`, whose parent must exist. On a
  // failure answers false with `error` set, and removes what it made.
  static bool make(const std::string& top, const Options& options, Made& made, std::string& error) {
    error.clear();
    TreeGenerator generator(options, made);
    if (::mkdir(top.c_str(), 0755) != 0) {
      error = "cannot make " + top + ": " + std::strerror(errno);
      return false;
    }
    made.folders = 1;
    generator.folders_.push_back({top, 0, 0});
    if (generator.fill(error)) return true;
    std::error_code ignored;
    std::filesystem::remove_all(top, ignored);
    return false;
  }

 private:
  struct Folder {
    std::string path;
    int depth;
    size_t parent;
  };

  // splitmix64: small, fast, and the same numbers on every machine.
  class Random {
   public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
      uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    }
    // A whole number from `low` to `high`, both included.
    long between(long low, long high) { return low + static_cast<long>(next() % static_cast<uint64_t>(high - low + 1)); }
    // True with the chance `p` (0 to 1).
    bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

   private:
    uint64_t state_;
  };

  TreeGenerator(const Options& options, Made& made) : options_(options), made_(made), random_(options.seed) {
    data_.resize(kMostData);
    for (char& byte : data_) byte = static_cast<char>(random_.next());
  }

  // Walks the tree as a person's files grow: into a new folder, back up to
  // the parent, over to any folder, now and then a burst of files in one
  // folder, and mostly one more entry where it stands.
  bool fill(std::string& error) {
    size_t here = 0;
    long burst = 0;
    while (made_.files < options_.files) {
      if (options_.stop && *options_.stop) {
        error = "interrupted";
        return false;
      }
      if (burst > 0) {
        --burst;
        if (!addEntry(folders_[here], error)) return false;
        continue;
      }
      const int step = static_cast<int>(random_.between(0, 9999));
      if (step < 900 && folders_[here].depth < kMostDepth) {
        if (!addFolder(here, error)) return false;
        here = folders_.size() - 1;
      } else if (step < 2000 && here != 0) {
        here = folders_[here].parent;
      } else if (step < 2100) {
        here = static_cast<size_t>(random_.between(0, static_cast<long>(folders_.size()) - 1));
      } else if (step < 2102) {
        burst = random_.between(100, 2000);
      } else if (!addEntry(folders_[here], error)) {
        return false;
      }
    }
    return true;
  }

  std::string name(bool file) {
    static const char kEnds[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static const char kInside[] = "abcdefghijklmnopqrstuvwxyz0123456789_-. ";
    static const char* const kWide[] = {"ä", "ø", "ç", "ñ", "ß", "é", "ж", "中", "文", "€"};
    static const char* const kExtensions[] = {".txt", ".jpg", ".png", ".mp4", ".pdf", ".cpp", ".h", ".json", ".zip", ".log", ".mp3", ".html"};
    const bool extended = file && random_.chance(0.6);
    const bool wide = random_.chance(0.03);
    // Room for the extension (at most 5 bytes) and the wide letter (3).
    const long length = random_.between(3, 40 - (extended ? 5 : 0) - (wide ? 3 : 0));
    std::string text(1, kEnds[random_.between(0, sizeof kEnds - 2)]);
    while (static_cast<long>(text.size()) < length - 1) text += kInside[random_.between(0, sizeof kInside - 2)];
    text += kEnds[random_.between(0, sizeof kEnds - 2)];
    if (wide) text.insert(static_cast<size_t>(random_.between(1, static_cast<long>(text.size()) - 1)), kWide[random_.between(0, 9)]);
    if (extended) text += kExtensions[random_.between(0, std::size(kExtensions) - 1)];
    return text;
  }

  bool addFolder(size_t parent, std::string& error) {
    for (;;) {
      const std::string path = folders_[parent].path + '/' + name(false);
      if (::mkdir(path.c_str(), 0755) == 0) {
        const int depth = folders_[parent].depth + 1;
        folders_.push_back({path, depth, parent});
        ++made_.folders;
        made_.deepest = std::max(made_.deepest, depth);
        return true;
      }
      if (errno != EEXIST) return failed("cannot make " + path, error);
    }
  }

  bool addEntry(const Folder& folder, std::string& error) {
    for (;;) {
      const std::string path = folder.path + '/' + name(true);
      const int kind = static_cast<int>(random_.between(0, 999));
      bool done;
      if (kind < 2 && made_.files > 10) {
        done = ::symlink(("../" + name(true)).c_str(), path.c_str()) == 0;
        if (done) ++made_.symlinks;
      } else if (kind < 4 && !dataFiles_.empty()) {
        const std::string& target = dataFiles_[static_cast<size_t>(random_.between(0, static_cast<long>(dataFiles_.size()) - 1))];
        done = ::link(target.c_str(), path.c_str()) == 0;
        if (done) ++made_.hardLinks;
      } else {
        done = addFile(path, error);
        if (!done && !error.empty()) return false;
      }
      if (done) {
        ++made_.files;
        return true;
      }
      if (errno != EEXIST) return failed("cannot make " + path, error);
    }
  }

  // A new file, with data when its turn comes; false with errno EEXIST
  // when the name is taken, false with `error` set on any other failure.
  bool addFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno != EEXIST) failed("cannot make " + path, error);
      return false;
    }
    const bool withData = plainFiles_++ % options_.dataEvery == 0;
    const long size = withData ? random_.between(1, kMostData) : 0;
    const bool written = writeAll(fd, size);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
      if (!written) errno = writeError;
      return failed("cannot write " + path, error);
    }
    made_.dataBytes += size;
    if (withData) dataFiles_.push_back(path);
    return true;
  }

  // Writes the first `size` bytes of the data, a piece at a time when the
  // file system takes less; false with errno set when it fails.
  bool writeAll(int fd, long size) const {
    for (long done = 0; done < size;) {
      const ssize_t wrote = ::write(fd, data_.data() + done, static_cast<size_t>(size - done));
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) return false;
      if (wrote == 0) {
        errno = ENOSPC;
        return false;
      }
      done += wrote;
    }
    return true;
  }

  static bool failed(const std::string& what, std::string& error) {
    error = what + ": " + std::strerror(errno);
    return false;
  }

  const Options options_;
  Made& made_;
  Random random_;
  std::string data_;
  std::vector<Folder> folders_;
  std::vector<std::string> dataFiles_;
  long plainFiles_ = 0;
};
