#pragma once

#include <QWidget>

// A borderless window that draws nothing of its own: clear background, no
// title bar, no shadow. The style mask it is given is ignored.
class TransparentWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TransparentWindow(const QRect& contentRect = QRect(), unsigned styleMask = 0, QWidget* parent = nullptr);
};
