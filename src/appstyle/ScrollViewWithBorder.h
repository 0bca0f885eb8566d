#pragma once

#include <QScrollArea>

// A scroll area with a thin light border just inside its bounds.
class ScrollViewWithBorder : public QScrollArea {
  Q_OBJECT

 public:
  static QColor borderColor() { return QColor(219, 221, 229); }

  explicit ScrollViewWithBorder(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
};
