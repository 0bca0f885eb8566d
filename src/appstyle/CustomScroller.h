#pragma once

#include <QRectF>
#include <QScrollBar>

// The thin scroll bar of the dark lists: 6 wide whatever the control size,
// no track, only a rounded knob in the scroll token colour. It sits over
// the content as an overlay bar would.
class CustomScroller : public QScrollBar {
  Q_OBJECT

 public:
  // The knob's thickness and the bar's width.
  static constexpr double kKnobThickness = 6.0;

  explicit CustomScroller(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

  static bool isCompatibleWithOverlayScrollers() { return true; }
  static double scrollerWidth() { return kKnobThickness; }

  // The rectangle the knob is filled in, from the slider's rectangle: a
  // rectangle narrower than high is a vertical knob, any other (a square
  // too) a horizontal one; the knob is moved to the middle of its extent
  // across and made 6 thick.
  static QRectF knobRect(const QRectF& slider);
  // Where the knob lies now, in the bar's coordinates.
  QRectF currentKnobRect() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
