#pragma once

#include <QPainterPath>
#include <QWidget>

// The background of the right pane's top bar (behind the path bar): a dark
// translucent fill whose top-right corner is rounded like the window's.
class TopBarBackgroundView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kCornerRadius = 32.0;

  explicit TopBarBackgroundView(QWidget* parent = nullptr) : QWidget(parent) {}
  // Clips the view to its rounded top-right corner from now on.
  virtual void awakeFromNib() { clipsToRoundedCorner_ = true; }
  bool clipsToRoundedCorner() const { return clipsToRoundedCorner_; }

  // The filled outline in this view's coordinates.
  QPainterPath fillPath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool clipsToRoundedCorner_ = false;
};
