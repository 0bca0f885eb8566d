#include "TempDir.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestRunId.h"
#include "TestRunNames.h"
#include "files/FileImmutability.h"

namespace fs = std::filesystem;

namespace {

// The folder `name` of `parentFd` opened for listing, never through a
// link, and made its owner's to empty again where a test took that away:
// its immutable and append-only flags lifted and its mode given back; -1
// when it is no folder. Both are changed through the opened folder itself,
// so that a folder swapped for a link meanwhile changes nothing elsewhere.
int openFolderToEmpty(int parentFd, const char* name) {
  const int found = ::openat(parentFd, name, O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
  if (found < 0) return -1;
  FileImmutability::writeOpen(found, {});
  ::chmod(("/proc/self/fd/" + std::to_string(found)).c_str(), 0700);
  const int folder = ::openat(found, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::close(found);
  return folder;
}

// Removes what the open folder `folder` holds, relative to descriptors and
// links as links.
void emptyFolder(int folder) {
  std::vector<std::string> names;
  if (DIR* listing = ::fdopendir(::dup(folder))) {
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
  }
  for (const std::string& name : names) {
    if (::unlinkat(folder, name.c_str(), 0) == 0) continue;
    // A locked file: its flags lifted on the entry itself, never followed.
    if (errno == EPERM && FileImmutability::writeEntryAt(folder, name.c_str(), {}) == 0 &&
        ::unlinkat(folder, name.c_str(), 0) == 0)
      continue;
    const int inner = openFolderToEmpty(folder, name.c_str());
    if (inner < 0) continue;
    emptyFolder(inner);
    ::close(inner);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
}

}  // namespace

TempDir::TempDir() : TempDir(reachableBase()) {}

bool TempDir::othersCanReach(const std::string& path) {
  for (fs::path at = fs::absolute(path); !at.empty(); at = at.parent_path()) {
    struct stat status {};
    if (::stat(at.c_str(), &status) != 0 || !(status.st_mode & S_IXOTH)) return false;
    if (at == at.root_path()) break;
  }
  return true;
}

std::string TempDir::reachableBase() {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (!error && ::access(temporary.c_str(), W_OK | X_OK) == 0 && othersCanReach(temporary.string()))
    return temporary.string();
  return "/tmp";
}

TempDir::TempDir(const std::string& base) {
  std::string pattern = TestRunNames::temporaryFolderPattern(base, "test", TestRunId::current());
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() { removeTree(path_); }

void TempDir::removeTree(const std::string& path) {
  const int folder = openFolderToEmpty(AT_FDCWD, path.c_str());
  if (folder >= 0) {
    emptyFolder(folder);
    ::close(folder);
  }
  if (::rmdir(path.c_str()) == 0 || errno != ENOTDIR || ::unlink(path.c_str()) == 0 || errno != EPERM) return;
  FileImmutability::write(QByteArray::fromStdString(path), {});
  ::unlink(path.c_str());
}

void TempDir::makeDir(const std::string& relative) const { fs::create_directories(file(relative)); }

void TempDir::writeFile(const std::string& relative, size_t size, char fill) const {
  fs::path target = file(relative);
  fs::create_directories(target.parent_path());
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + target.string());
  std::string block(64 * 1024, fill);
  while (size > 0) {
    size_t chunk = std::min(size, block.size());
    if (::write(fd, block.data(), chunk) != static_cast<ssize_t>(chunk)) break;
    size -= chunk;
  }
  ::close(fd);
}
