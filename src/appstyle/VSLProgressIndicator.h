#pragma once

#include "appstyle/QMProgressIndicator.h"

// The spinner with its other image, started and stopped like an
// indeterminate indicator.
class VSLProgressIndicator : public QMProgressIndicator {
  Q_OBJECT

 public:
  using QMProgressIndicator::QMProgressIndicator;

  void startAnimation() { setAnimate(true); }
  void stopAnimation() { setAnimate(false); }

 protected:
  QString imageName() const override { return QStringLiteral("circular_progress_image_1"); }
};
