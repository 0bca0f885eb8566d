#pragma once

#include <QColor>

#include "promo/ZVCustomSpinner.h"

class QVariantAnimation;

// The owner's spinner: a three-quarter ring that turns once a second while
// running, and hides itself when stopped. Counts its starts and stops.
class ArcSpinner : public ZVCustomSpinner {
  Q_OBJECT

 public:
  explicit ArcSpinner(QColor color, QWidget* parent = nullptr);

  void startAnimation() override;
  void stopAnimation() override;
  bool isTurning() const;
  int starts() const { return starts_; }
  int stops() const { return stops_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  QVariantAnimation* turn_;
  int starts_ = 0;
  int stops_ = 0;
};
