/*
 * Keeps an ordered vector of entries in step with three hashes: item to position, path to
 * position, and folder path to the number of entries below it. append and removeAt update all of
 * them together, so lookups by item, path or container need no walk over the vector. Stored
 * positions go stale when entries shift down, which is why removeAt finishes with reindexFrom.
 */
#include "selected/SelectedEntries.h"

#include <algorithm>

#include "runtime/PathBytes.h"
#include "scan/PathAncestors.h"

int64_t SelectedEntries::indexOf(const FileSystemItem* item, const QByteArray& path) const {
  // The pointer is tried first; the path still finds the entry when another object stands for the
  // same file.
  if (const int64_t position = indexOfItem(item); position >= 0) return position;
  return indexOfPath(path);
}

int64_t SelectedEntries::indexOfItem(const FileSystemItem* item) const {
  const auto found = byItem_.constFind(item);
  return found == byItem_.cend() ? -1 : static_cast<int64_t>(*found);
}

int64_t SelectedEntries::indexOfPath(const QByteArray& path) const {
  const auto found = byPath_.constFind(path);
  return found == byPath_.cend() ? -1 : static_cast<int64_t>(*found);
}

// Visits the ancestors to the end and keeps the lowest position, because the nearest listed folder
// need not be the first in the list: with /a at 3 and /a/b at 1, asking for /a/b/c gives 1.
int64_t SelectedEntries::indexOfContainer(const QByteArray& path) const {
  int64_t first = -1;
  PathAncestors::forEach(path, [&](const QByteArray& ancestor) {
    const int64_t position = indexOfPath(ancestor);
    if (position >= 0 && (first < 0 || position < first)) first = position;
    return true;
  });
  return first;
}

std::vector<size_t> SelectedEntries::indexesInside(const QByteArray& path) const {
  std::vector<size_t> inside;
  if (!below_.contains(path)) return inside;
  // Only when something is listed below the folder: one pass over the list.
  for (size_t position = 0; position < entries_.size(); ++position) {
    if (PathBytes::isInside(entries_[position].path, path)) inside.push_back(position);
  }
  return inside;
}

void SelectedEntries::reserve(size_t more) {
  const size_t total = entries_.size() + more;
  // With 100 entries filling a capacity of 100, reserve(1) goes on to ask for max(101, 150) = 150
  // places.
  if (total <= entries_.capacity()) return;
  // Grows by half at least, so that single adds do not copy the list each.
  entries_.reserve(std::max(total, entries_.capacity() + entries_.capacity() / 2));
  byItem_.reserve(static_cast<qsizetype>(total));
  byPath_.reserve(static_cast<qsizetype>(total));
  // Spread entries bring a couple of folders each.
  below_.reserve(static_cast<qsizetype>(below_.size() + 2 * more));
}

void SelectedEntries::append(ItemRef item, QByteArray path) {
  // The size before push_back is the position the new entry gets. The moves come last, since the
  // lines before them still read the item and the path.
  byItem_.insert(item.get(), entries_.size());
  byPath_.insert(path, entries_.size());
  countBelow(path, 1);
  entries_.push_back({std::move(item), std::move(path)});
}

// Compacts in one pass: for A B C D and positions {1, 2}, B and C are skipped, D moves to 1 and
// the size becomes 2. The positions must be sorted, as `next` advances only on a match and a
// smaller position after a larger one would stay listed.
void SelectedEntries::removeAt(const std::vector<size_t>& ascending) {
  if (ascending.empty()) return;
  size_t next = 0;
  size_t kept = ascending.front();
  for (size_t position = ascending.front(); position < entries_.size(); ++position) {
    if (next < ascending.size() && ascending[next] == position) {
      Entry& gone = entries_[position];
      // The hashes are updated while the entry still has its item and path; a later survivor may
      // be moved over it.
      byItem_.remove(gone.item.get());
      byPath_.remove(gone.path);
      countBelow(gone.path, -1);
      ++next;
      continue;
    }
    if (kept != position) entries_[kept] = std::move(entries_[position]);
    ++kept;
  }
  entries_.resize(kept);
  reindexFrom(ascending.front());
}

void SelectedEntries::clear() {
  entries_.clear();
  byItem_.clear();
  byPath_.clear();
  below_.clear();
}

void SelectedEntries::countBelow(const QByteArray& path, int delta) {
  PathAncestors::forEach(path, [&](const QByteArray& ancestor) {
    auto found = below_.find(ancestor);
    if (found == below_.end()) {
      // This constructor copies the bytes, so the stored key does not depend on the buffer behind
      // `ancestor`.
      below_.insert(QByteArray(ancestor.constData(), ancestor.size()), delta);
    } else if ((*found += delta) == 0) {
      // A count of zero is erased, so that a key in below_ means at least one entry lies there, as
      // indexesInside assumes.
      below_.erase(found);
    }
    return true;
  });
}

void SelectedEntries::reindexFrom(size_t position) {
  for (; position < entries_.size(); ++position) {
    byItem_[entries_[position].item.get()] = position;
    byPath_[entries_[position].path] = position;
  }
}
