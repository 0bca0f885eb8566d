#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <optional>

class QAbstractItemView;

// Where the user scrolled a list of one folder's content, kept across a new
// tree of the same folder (a rescan builds one): the list shows the new
// tree's rows at that place as soon as it has rows enough, however few it
// has while the scan refills it. A list of another folder starts afresh, and
// so does one the user scrolls before the place comes back (the new tree
// may never have rows enough).
class ScrollPlaceKeeper {
 public:
  ScrollPlaceKeeper() = default;
  ScrollPlaceKeeper(const ScrollPlaceKeeper&) = delete;
  ScrollPlaceKeeper& operator=(const ScrollPlaceKeeper&) = delete;
  ~ScrollPlaceKeeper();

  // Before the list shows the content of `path` (empty for none).
  void willShow(const QByteArray& path, const QAbstractItemView& view);
  // After the list's rows changed: the place comes back once they reach it.
  void restore(QAbstractItemView& view);

 private:
  void forget();

  QByteArray shownPath_;
  std::optional<int> place_;
  QMetaObject::Connection userScrolls_;
};
