#pragma once

#include <QTimer>
#include <QWidget>

#include "diagram/DiagramAnimLayer.h"
#include "diagram/PulseAnimation.h"

// The transparent view laid over the diagram that carries the scanning
// pulse: the glow image and the circle outline, repainted only here while
// the pulse runs, never the rings below. Mouse events pass through to the
// diagram.
class AnimView : public QWidget, public DiagramAnimLayer {
 public:
  explicit AnimView(QWidget* parent = nullptr, PulseAnimation::Clock clock = {});

  void showScanningAnimation(bool show) override;
  void RecalcAnimationParameters() override;
  void StartAnimation() override;
  void StopAnimation() override;
  // Starts the pulse only when it has never run.
  void ResumeAnimation();
  bool isHidden() const override { return QWidget::isHidden(); }

  // Whether the pulse layers exist, are shown, and where they are.
  bool hasPulseLayers() const { return layersCreated_; }
  bool pulseLayersShown() const { return layersCreated_ && layersShown_; }
  QRectF pulseFrame() const { return pulseFrame_; }
  const PulseAnimation& pulse() const { return pulse_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The pulse follows the view's bounds as the window is resized.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void initAnimationLayer();

  PulseAnimation pulse_;
  QTimer frames_;
  QRectF pulseFrame_;
  bool layersCreated_ = false;
  bool layersShown_ = false;
};
