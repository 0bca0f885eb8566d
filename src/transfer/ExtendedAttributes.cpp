#include "transfer/ExtendedAttributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Where one side's attributes are read or written.
struct Side {
  std::function<ssize_t(char*, size_t)> list;
  std::function<ssize_t(const char*, void*, size_t)> get;
  std::function<int(const char*, const void*, size_t)> set;
};

// A path that reaches the entry `name` of the open folder `folderFd`
// through /proc, for the l*xattr calls, which take no descriptor.
std::string procPath(int folderFd, const char* name) {
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "/proc/self/fd/%d/", folderFd);
  return prefix + std::string(name);
}

// Calls `read` with a buffer growing until the answer fits: its length, or
// minus errno.
ssize_t readGrowing(std::vector<char>& buffer, const std::function<ssize_t(char*, size_t)>& read) {
  for (;;) {
    ssize_t length = read(buffer.data(), buffer.size());
    if (length >= 0) return length;
    if (errno != ERANGE) return -errno;
    length = read(nullptr, 0);
    if (length < 0) return -errno;
    buffer.resize(static_cast<size_t>(length) + 256);
  }
}

bool passedOver(int error, const char* name) {
  if (error == ENOTSUP || error == EOPNOTSUPP) return true;
  return (error == EPERM || error == EACCES) && std::strncmp(name, "user.", 5) != 0;
}

int copyBetween(const Side& from, const Side& to) {
  std::vector<char> names(1024);
  const ssize_t listed = readGrowing(names, from.list);
  if (listed <= 0) return listed == 0 || -listed == ENOTSUP || -listed == EOPNOTSUPP ? 0 : static_cast<int>(-listed);
  std::vector<char> value(4096);
  for (ssize_t at = 0; at < listed; at += static_cast<ssize_t>(std::strlen(names.data() + at)) + 1) {
    const char* name = names.data() + at;
    const ssize_t length = readGrowing(value, [&](char* data, size_t size) { return from.get(name, data, size); });
    if (length < 0) {
      if (-length == ENODATA) continue;  // gone since it was listed
      return static_cast<int>(-length);
    }
    if (to.set(name, value.data(), static_cast<size_t>(length)) != 0 && !passedOver(errno, name)) return errno;
  }
  return 0;
}

}  // namespace

namespace ExtendedAttributes {

int copy(int fromFd, int toFd) {
  // Most files carry none: one call tells so without building the sides.
  char probe[1];
  if (::flistxattr(fromFd, probe, 0) == 0) return 0;
  const Side from{[fromFd](char* list, size_t size) { return ::flistxattr(fromFd, list, size); },
                  [fromFd](const char* name, void* data, size_t size) { return ::fgetxattr(fromFd, name, data, size); },
                  nullptr};
  const Side to{nullptr, nullptr, [toFd](const char* name, const void* data, size_t size) {
                  return ::fsetxattr(toFd, name, data, size, 0);
                }};
  return copyBetween(from, to);
}

int copyAt(int fromFolder, const char* fromName, int toFolder, const char* toName) {
  const std::string fromPath = procPath(fromFolder, fromName);
  const std::string toPath = procPath(toFolder, toName);
  if (::llistxattr(fromPath.c_str(), nullptr, 0) == 0) return 0;
  const Side from{
      [&](char* list, size_t size) { return ::llistxattr(fromPath.c_str(), list, size); },
      [&](const char* name, void* data, size_t size) { return ::lgetxattr(fromPath.c_str(), name, data, size); },
      nullptr};
  const Side to{nullptr, nullptr, [&](const char* name, const void* data, size_t size) {
                  return ::lsetxattr(toPath.c_str(), name, data, size, 0);
                }};
  return copyBetween(from, to);
}

}  // namespace ExtendedAttributes
