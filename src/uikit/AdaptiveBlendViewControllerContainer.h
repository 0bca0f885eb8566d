#pragma once

#include <QColor>
#include <QWidget>

class ColoredView;
class ZVBluredView;

// A background that blends with what lies behind the window: a clear
// coloured view filled by a blurred view. The colour for systems without
// blurring is kept but never shown, as every system this runs on blurs.
class AdaptiveBlendViewControllerContainer : public QWidget {
  Q_OBJECT

 public:
  explicit AdaptiveBlendViewControllerContainer(QWidget* parent = nullptr);

  const QColor& oldOSBackgroundColor() const { return oldOSBackgroundColor_; }
  void setOldOSBackgroundColor(const QColor& color);
  void setCornerRadius(double radius);

  ColoredView* contentView() const { return contentView_; }
  // The content's first subview.
  ZVBluredView* bluredView() const { return bluredView_; }

 private:
  QColor oldOSBackgroundColor_ = Qt::transparent;
  ColoredView* contentView_;
  ZVBluredView* bluredView_;
};
