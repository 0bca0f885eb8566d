/*
 * Gathers the inode numbers of an item and what lies below it, paired with the moment the scan
 * began. The walk is in readSince; now gives it a fresh moment, and scanOf and words repack a
 * result.
 */
#include "ScannedBelow.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

std::shared_ptr<const ScannedEntries> ScannedBelow::now(const QByteArray& path) {
  return readSince(path, FileMoment::nextTick());
}

namespace {

// Whether the entry statx described changed at or after `began`: a folder
// so changed counts with nothing it holds, as the scan counts it.
bool changedSince(const struct statx& status, FileMoment began) {
  return !began.isAfter(FileMoment::latestOf(status.stx_ctime));
}

struct statx examined(const std::string& path) {
  // Zeroed first, so a failed statx leaves inode 0, which readSince takes as no item.
  struct statx status {};
  ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_CTIME, &status);
  return status;
}

}  // namespace

std::shared_ptr<const ScannedEntries> ScannedBelow::readSince(const QByteArray& path, FileMoment began) {
  std::vector<uint64_t> inodes;
  const struct statx item = examined(path.toStdString());
  const bool folder = S_ISDIR(item.stx_mode);
  if (item.stx_ino != 0) {
    inodes.push_back(item.stx_ino);
    std::error_code error;
    if (folder) {
      // An error ends the walk, keeping the inodes found so far.
      for (fs::recursive_directory_iterator entry(path.toStdString(), fs::directory_options::skip_permission_denied, error), end;
           !error && entry != end; entry.increment(error)) {
        const struct statx status = examined(entry->path());
        // An entry already gone shows device 0:0 and is dropped here too. Folders on another
        // device are still entered, their entries meeting this same test.
        if (status.stx_dev_major != item.stx_dev_major || status.stx_dev_minor != item.stx_dev_minor) continue;
        if (S_ISDIR(status.stx_mode) && changedSince(status, began)) {
          // Must precede the continue, whose increment would otherwise enter the folder.
          entry.disable_recursion_pending();
          continue;
        }
        inodes.push_back(status.stx_ino);
      }
    }
  }
  return std::make_shared<const ScannedEntries>(began, std::move(inodes));
}

ChosenEntry::Scan ScannedBelow::scanOf(const QByteArray& path) {
  std::shared_ptr<const ScannedEntries> entries = now(path);
  // Copied out before the pointer is moved away below.
  const std::optional<FileMoment> began = entries->began();
  return {std::nullopt, began, std::move(entries)};
}

QList<QByteArray> ScannedBelow::words(const ScannedEntries& scanned) {
  QList<QByteArray> words;
  if (!scanned.began()) return words;
  words << "--scan-began" << scanned.began()->text();
  if (!scanned.empty()) words << "--scanned" << scanned.inodesText();
  return words;
}
