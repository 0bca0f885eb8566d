#pragma once

#include <QLinearGradient>
#include <QWidget>

// The selection indicator of the segment switch: a plate with corners of 12
// filled with the selection gradient along its diagonal.
class SelectedSegmentView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kCornerRadius = 12.0;

  explicit SelectedSegmentView(QWidget* parent = nullptr);

  // The gradient over `bounds`, from the top-left corner to the bottom-right
  // one (the design's angle of minus the diagonal, with its y axis up).
  static QLinearGradient gradient(const QRectF& bounds);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
