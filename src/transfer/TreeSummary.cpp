/*
 * Folds a folder walk into a few running 64-bit numbers, so that trees can be compared without
 * keeping a list of their entries. Files and folders arrive through separate callbacks that feed
 * one function.
 */
#include "transfer/TreeSummary.h"

#include <functional>
#include <string_view>

namespace {
uint64_t summaryMix(uint64_t hash) { return hash * 0xBF58476D1CE4E5B9ull + (hash >> 29); }
}  // namespace

int TreeSummary::entry(const FolderTreeWalk::Visit& visit) {
  add(visit);
  return 0;
}

int TreeSummary::enterFolder(const FolderTreeWalk::Visit& visit, int) {
  add(visit);
  return 0;
}

void TreeSummary::add(const FolderTreeWalk::Visit& visit) {
  // The place below the start, so that the start's own name does not count.
  const size_t slash = visit.path.find('/');
  // For "a/b/c" the place is "/b/c"; for the start "a" it is empty.
  const std::string_view place = slash == std::string_view::npos ? std::string_view() : visit.path.substr(slash);
  const auto& status = visit.status;
  const uint64_t size = S_ISDIR(status.stx_mode) ? 0 : status.stx_size;
  uint64_t hash = std::hash<std::string_view>()(place);
  hash ^= (uint64_t(status.stx_mode & S_IFMT) << 48) ^ (size * 0x9E3779B97F4A7C15ull);
  // A sum does not depend on the order the folders list their entries in.
  digest_ += summaryMix(hash);
  uint64_t modified = modifiedTime(status);
  uint64_t changed = changedTime(status);
  // The start's times enter the sum as zero, so renaming it leaves times_ comparable.
  if (slash == std::string_view::npos) {
    startModified_ = modified;
    startChanged_ = changed;
    modified = 0;
    changed = 0;
  }
  // Mixing in the entry's hash ties the times to their entry: two entries swapping times change
  // the sum.
  times_ += summaryMix(hash ^ (modified * 0x94D049BB133111EBull) ^ (changed * 0x9E3779B97F4A7C15ull + 1));
  ++count_;
}

uint64_t TreeSummary::changedTime(const FolderTreeWalk::Status& status) {
  return uint64_t(status.stx_ctime.tv_sec) * 1'000'000'000u + status.stx_ctime.tv_nsec;
}

uint64_t TreeSummary::modifiedTime(const FolderTreeWalk::Status& status) {
  return uint64_t(status.stx_mtime.tv_sec) * 1'000'000'000u + status.stx_mtime.tv_nsec;
}

// Adds to what `summary` already holds, so each tree needs a new one.
int TreeSummary::of(int parentFd, const char* name, TreeSummary& summary) {
  FolderTreeWalk walk;
  return walk.walk(parentFd, name, summary);
}
