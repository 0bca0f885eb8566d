/*
 * Keeps two maps in step: one record per file, and a lookup from node to file that edits add to
 * but don't erase from, so a removed node still finds its bytes. A scan fills both; leave, arrive
 * and replace then move the holder. They only report bytes and change no folder's total.
 */
#include "scan/HardLinkedFiles.h"

#include <algorithm>

#include "scan/FileSystemItem.h"

namespace {

// The link a scan gives the bytes to: the one whose path sorts first.
FileSystemItem* firstSortingLink(const std::vector<FileSystemItem*>& links) {
  // Stays null for an empty list, which tells leave that nobody is left to take the bytes.
  FileSystemItem* first = nullptr;
  QByteArray firstPath;
  for (FileSystemItem* link : links) {
    QByteArray path = link->fullPath();
    if (!first || path < firstPath) {
      first = link;
      firstPath = std::move(path);
    }
  }
  return first;
}

}  // namespace

void HardLinkedFiles::addScanned(FileIdentity file, int64_t bytes, FileSystemItem* holder,
                                 std::span<FileSystemItem* const> links) {
  LinkedFile& entry = files_[file];
  entry.bytes = bytes;
  entry.holder = holder;
  entry.packageHolds = holder == nullptr;
  entry.links.assign(links.begin(), links.end());
  for (FileSystemItem* link : links) {
    fileOf_[link] = file;
    link->setHardLink(true);
  }
}

std::optional<int64_t> HardLinkedFiles::fileBytes(const FileSystemItem* node) const {
  if (!node->isHardLink()) return std::nullopt;
  const auto file = fileOf_.find(node);
  if (file == fileOf_.end()) return std::nullopt;
  return files_.at(file->second).bytes;
}

std::vector<HardLinkedFiles::Handover> HardLinkedFiles::leave(std::span<FileSystemItem* const> links) {
  std::vector<LinkedFile*> lostTheirHolder;
  for (FileSystemItem* link : links) {
    const auto file = link->isHardLink() ? fileOf_.find(link) : fileOf_.end();
    if (file == fileOf_.end()) continue;
    LinkedFile& entry = files_.at(file->second);
    std::erase(entry.links, link);
    if (entry.holder != link) continue;
    entry.holder = nullptr;
    lostTheirHolder.push_back(&entry);
  }
  // Successors are chosen only after every leaving link is erased, or one that is itself leaving
  // could be picked. Say A, B and C link a file of 4096 bytes and A holds it: leaving with A and B
  // yields one handover, C with 4096; leaving with all three yields none.
  std::vector<Handover> handovers;
  for (LinkedFile* entry : lostTheirHolder) {
    entry->holder = firstSortingLink(entry->links);
    if (entry->holder) handovers.push_back({entry->holder, entry->bytes});
  }
  return handovers;
}

int64_t HardLinkedFiles::arrive(FileIdentity file, FileSystemItem* link, int64_t bytes) {
  LinkedFile& entry = files_[file];
  entry.bytes = bytes;
  entry.links.push_back(link);
  fileOf_[link] = file;
  link->setHardLink(true);
  // A null holder alone doesn't mean the bytes are free, since a package may hold them. Without
  // one, a file whose links had all left gives them to the newcomer.
  if (entry.holder || entry.packageHolds) return 0;
  entry.holder = link;
  return bytes;
}

void HardLinkedFiles::replace(FileSystemItem* before, FileSystemItem* now) {
  const auto file = before->isHardLink() ? fileOf_.find(before) : fileOf_.end();
  if (file == fileOf_.end()) return;
  const FileIdentity identity = file->second;
  LinkedFile& entry = files_.at(identity);
  std::replace(entry.links.begin(), entry.links.end(), before, now);
  if (entry.holder == before) entry.holder = now;
  fileOf_[now] = identity;
  now->setHardLink(true);
}

void HardLinkedFiles::forEachHeldFile(const std::function<void(const HeldFile& file)>& visit) const {
  for (const auto& [identity, entry] : files_) {
    if (entry.holder) visit({identity, entry.bytes, entry.holder, entry.links});
  }
}
