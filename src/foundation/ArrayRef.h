#pragma once

#include <QList>
#include <utility>

// A list held in an object, so that several owners can share one list and
// change it in place (hand them a std::shared_ptr<ArrayRef<T>>).
template <typename Element>
class ArrayRef {
 public:
  ArrayRef() = default;

  const QList<Element>& source() const { return source_; }
  // In-place access: changes are seen by every owner.
  QList<Element>& source() { return source_; }
  void setSource(QList<Element> source) { source_ = std::move(source); }

 private:
  QList<Element> source_;
};
