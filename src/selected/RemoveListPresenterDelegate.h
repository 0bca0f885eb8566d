#pragma once

#include <QByteArray>

// The owner of the review sheet, which shows Quick Look for it.
class RemoveListPresenterDelegate {
 public:
  virtual ~RemoveListPresenterDelegate() = default;
  virtual void removeListPresenterWantsShowQuickLookFor(const QByteArray& path) = 0;
};
