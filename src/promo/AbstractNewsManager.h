#pragma once

#include <QPoint>

class AbstractNewsManager;

// What a news component asks of its owner.
class ZVNewsManagerDelegate {
 public:
  virtual ~ZVNewsManagerDelegate() = default;
  // Asked before the news window shows by itself.
  virtual bool canNewsBeAutoShown(AbstractNewsManager& manager) = 0;
  // Told after the news window showed by itself.
  virtual void newsWereShown(AbstractNewsManager& manager) = 0;
};

// A news component: keeps the news of a feed, knows which the user has not
// seen and shows them in the news window.
class AbstractNewsManager {
 public:
  virtual ~AbstractNewsManager() = default;

  virtual void setDelegate(ZVNewsManagerDelegate* delegate) = 0;
  // Whether there is news the user has not seen.
  virtual bool hasFreshNews() const = 0;
  // The feed's wish about showing by itself; 1 allows it.
  virtual int autoshowType() const = 0;
  // Shows the news by itself: only when there is fresh news and the delegate
  // agrees; then tells the delegate.
  virtual void showAutomatically() = 0;
  // Shows the news window at once (the News command).
  virtual void showWindowAutomatically() = 0;
  // Shows the news window with its arrow at `anchor`, near `position`.
  virtual void showAtPosition(QPoint position, QPoint anchor) = 0;
};
