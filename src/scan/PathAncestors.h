#pragma once

#include <QByteArray>

// The folder paths above a full path, nearest first: "/a/b/c" has "/a/b",
// "/a" and "/". These are exactly the folders that contain the path by the
// component rule (a folder path F contains P when P continues F with "/" and
// more), so a hashed set of paths can answer containment in O(depth).
namespace PathAncestors {

// Calls `visit(ancestor)` for each, nearest first, until it answers false.
template <class Visit>
void forEach(const QByteArray& path, Visit visit) {
  if (path.size() < 2) return;
  for (qsizetype slash = path.lastIndexOf('/', path.size() - 2); slash >= 0;
       slash = slash == 0 ? -1 : path.lastIndexOf('/', slash - 1)) {
    if (!visit(path.left(slash == 0 ? 1 : slash))) return;
  }
}

}  // namespace PathAncestors
