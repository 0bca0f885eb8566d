#pragma once

#include <QUrl>

class ZVTextViewContainer;

// Told of link clicks in a text view container.
class ZVTextViewContainerDelegate {
 public:
  virtual ~ZVTextViewContainerDelegate() = default;
  // True when the click is handled; otherwise the desktop opens the link.
  virtual bool onZVTextViewContainer(ZVTextViewContainer& container, const QUrl& link) = 0;
};
