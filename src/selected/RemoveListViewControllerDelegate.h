#pragma once

#include <QByteArray>
#include <cstdint>

class RemoveListViewController;

// The review sheet's presenter, as the sheet's buttons report to it.
class RemoveListViewControllerDelegate {
 public:
  virtual ~RemoveListViewControllerDelegate() = default;
  virtual void removeListViewControllerDidPressClose(RemoveListViewController& controller) = 0;
  virtual void removeListViewControllerDidPressRemove(RemoveListViewController& controller) = 0;
  // `freedSize` is never negative; `animated` tells whether the result
  // animation was started.
  virtual void removeListViewControllerDidComplete(RemoveListViewController& controller, int64_t freedSize,
                                                   bool animated) = 0;
  virtual void removeListViewControllerWantsQuickLookFor(RemoveListViewController& controller,
                                                         const QByteArray& path) = 0;
};
