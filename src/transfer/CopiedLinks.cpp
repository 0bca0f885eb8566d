/*
 * Remembers, for one destination folder at a time, which copy each source object got, so that a
 * later item can link to it. Copies wait in offered_ until keep() moves them to kept_ under their
 * final paths; earlierCopy() then answers from kept_, after examining the copy afresh.
 */
#include "transfer/CopiedLinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <optional>

namespace {

std::optional<struct stat> statusAt(int folderFd, const char* name) {
  struct stat status {};
  // An empty name examines folderFd itself, which is how identityAt(folderFd, "") identifies the
  // folder.
  if (::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH)) != 0) return std::nullopt;
  return status;
}

std::optional<CopiedLinks::Source> identityAt(int folderFd, const char* name) {
  const std::optional<struct stat> status = statusAt(folderFd, name);
  if (!status) return std::nullopt;
  return CopiedLinks::Source{status->st_dev, status->st_ino};
}

bool sameContentMarks(const struct stat& copy, const struct statx& source) {
  return uint64_t(copy.st_size) == source.stx_size && copy.st_mtim.tv_sec == source.stx_mtime.tv_sec &&
         uint64_t(copy.st_mtim.tv_nsec) == source.stx_mtime.tv_nsec;
}

}  // namespace

std::string CopiedLinks::earlierCopy(int folderFd, const struct statx& source) const {
  const auto copy = kept_.find({makedev(source.stx_dev_major, source.stx_dev_minor), ino_t(source.stx_ino)});
  // A folder that cannot be examined gives nullopt, which never equals folder_, so it yields no
  // copy either.
  if (copy == kept_.end() || identityAt(folderFd, "") != folder_) return {};
  const std::optional<struct stat> status = statusAt(folderFd, copy->second.path.c_str());
  if (!status || Source{status->st_dev, status->st_ino} != copy->second.identity) return {};
  if (!sameContentMarks(*status, source)) return {};
  return copy->second.path;
}

void CopiedLinks::offer(Copies copies) { offered_ = std::move(copies); }

void CopiedLinks::keep(int folderFd, std::string_view hiddenName, std::string_view name) {
  // Emptied before anything can fail, so one item's offer is never counted for another.
  Copies offered = std::exchange(offered_, {});
  const std::optional<Source> folder = identityAt(folderFd, "");
  if (!folder) return;
  if (*folder != folder_) {
    // Kept paths are relative to the old folder and would mean other entries in the new one.
    kept_.clear();
    folder_ = *folder;
  }
  for (auto& [source, path] : offered) {
    // Every path starts with the hidden name: the item's own, or below it.
    std::string placed = std::string(name) + path.substr(hiddenName.size());
    // With hiddenName ".h1" and name "docs", ".h1/a" becomes "docs/a".
    if (const std::optional<Source> identity = identityAt(folderFd, placed.c_str()))
      kept_.emplace(source, Copy{std::move(placed), *identity});
  }
}
