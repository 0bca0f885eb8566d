#include "TempDir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "TestRunId.h"
#include "TestRunNames.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = TestRunNames::temporaryFolderPattern(fs::temp_directory_path().string(), "test", TestRunId::current());
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() { removeTree(path_); }

void TempDir::removeTree(const std::string& path) {
  std::error_code error;
  // Give back permissions a test took away so the whole tree can be removed.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    if (it->is_directory(error) && !it->is_symlink(error)) chmod(it->path().c_str(), 0700);
  }
  chmod(path.c_str(), 0700);
  fs::remove_all(path, error);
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
