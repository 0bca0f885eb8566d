#pragma once

#include <QWidget>

// The privacy window: borderless and see-through, so that its rounded
// background view alone gives its shape; it takes the keyboard although it
// has no frame. The style mask it is given is ignored.
class ZVPrivacyPolicyWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ZVPrivacyPolicyWindow(const QRect& contentRect, unsigned styleMask = 0, QWidget* parent = nullptr);

  bool canBecomeKeyWindow() const { return true; }
};
