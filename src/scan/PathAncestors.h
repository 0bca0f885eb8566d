#pragma once

#include <QByteArray>

// The folder paths above a full path, nearest first: "/a/b/c" has "/a/b",
// "/a" and "/". These are exactly the folders that contain the path by the
// component rule (a folder path F contains P when P continues F with "/" and
// more), so a hashed set of paths can answer containment in O(depth).
namespace PathAncestors {

// Calls `visit(ancestorLength, childStart, childEnd)` for each, nearest
// first, until it answers false: the ancestor is path.left(ancestorLength)
// and [childStart, childEnd) the next component down towards the path.
// "/a/b/c" gives "/a/b" with "c", "/a" with "b", "/" with "a".
template <class Visit>
void forEachStep(const QByteArray& path, Visit visit) {
  if (path.size() < 2) return;
  qsizetype end = path.size();
  for (qsizetype slash = path.lastIndexOf('/', path.size() - 2); slash >= 0;
       slash = slash == 0 ? -1 : path.lastIndexOf('/', slash - 1)) {
    if (!visit(slash == 0 ? qsizetype{1} : slash, slash + 1, end)) return;
    end = slash;
  }
}

// The ancestors alone, as paths that borrow `path`'s bytes (no copy): they
// hold only during the call, and one kept must be copied by its bytes,
// QByteArray(data, size).
template <class Visit>
void forEach(const QByteArray& path, Visit visit) {
  forEachStep(path, [&](qsizetype length, qsizetype, qsizetype) {
    return visit(QByteArray::fromRawData(path.constData(), length));
  });
}

}  // namespace PathAncestors
