#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

// A folder holding every kind of entry a copy or move must carry over as it
// is: files with and without data, read-only ones, a read-only folder,
// links (one dangling), hard links in two folders, a FIFO, a socket, entries of another owner, names
// with a line break, a leading "-" and bytes that are not UTF-8, an
// extended attribute, and times set in the past.
namespace SampleItemTree {

inline void writeFile(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::fchmod(fd, mode);
  ::close(fd);
}

inline void setTimes(const std::string& path, time_t modified) {
  const struct timespec times[2] = {{modified - 100, 0}, {modified, 123456789}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Entries of the tree that are copied or moved one by one as well.
inline const std::vector<std::string>& singleEntries() {
  static const std::vector<std::string> names = {"plain.txt", "link", "dangling", "fifo", "line\nbreak",
                                                 "-leading", "\xff\xfe-bytes", "sub/deeper"};
  return names;
}

// Makes the tree as the new folder `root`.
inline void make(const std::string& root) {
  ::mkdir(root.c_str(), 0755);
  writeFile(root + "/plain.txt", std::string(3000, 'a'), 0640);
  ::setxattr((root + "/plain.txt").c_str(), "user.note", "kept", 4, 0);
  writeFile(root + "/empty", "");
  writeFile(root + "/line\nbreak", "two\nlines\n");
  writeFile(root + "/-leading", "dash");
  writeFile(root + "/\xff\xfe-bytes", "raw name", 0600);
  ::mkdir((root + "/sub").c_str(), 0750);
  ::mkdir((root + "/sub/deeper").c_str(), 0755);
  std::string data(200 * 1024, '\0');
  for (size_t at = 0; at < data.size(); ++at) data[at] = static_cast<char>(at * 7 + at / 4096);
  writeFile(root + "/sub/deeper/data.bin", data);
  ::mkdir((root + "/\x80-folder").c_str(), 0700);
  writeFile(root + "/\x80-folder/inside", "x");
  writeFile(root + "/hard-a", std::string(100, 'h'));
  ::link((root + "/hard-a").c_str(), (root + "/sub/hard-b").c_str());
  ::symlink("plain.txt", (root + "/link").c_str());
  ::symlink("nowhere/at all", (root + "/dangling").c_str());
  ::mkfifo((root + "/fifo").c_str(), 0620);
  ::mknod((root + "/socket").c_str(), S_IFSOCK | 0600, 0);
  ::mkdir((root + "/read-only").c_str(), 0755);
  writeFile(root + "/read-only/kept", "k", 0444);
  ::chmod((root + "/read-only").c_str(), 0555);
  // Owners other than the caller's, where the caller may give them (root).
  ::lchown((root + "/-leading").c_str(), 65534, 65534);
  ::lchown((root + "/link").c_str(), 65534, 65534);
  ::lchown((root + "/sub/deeper").c_str(), 65534, 65534);
  for (const char* name : {"plain.txt", "link", "dangling", "fifo", "sub/deeper", "sub", "read-only"})
    setTimes(root + "/" + name, 1000000000);
}

// Adds three files of 700 KiB below `root`, more than a 1 MiB file system
// holds, so that a copy into one runs out of space part-way.
inline void addBulk(const std::string& root) {
  for (const char* name : {"/sub/big-1", "/sub/deeper/big-2", "/big-3"}) writeFile(root + name, std::string(700 * 1024, 'b'));
}

}  // namespace SampleItemTree
