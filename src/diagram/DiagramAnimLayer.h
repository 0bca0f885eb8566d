#pragma once

// The layer laid over the diagram for the scanning pulse.
class DiagramAnimLayer {
 public:
  virtual ~DiagramAnimLayer() = default;
  // Shows or hides the pulse without touching its animations.
  virtual void showScanningAnimation(bool show) = 0;
  // Refits a running pulse to the current bounds.
  virtual void RecalcAnimationParameters() = 0;
  virtual void StartAnimation() = 0;
  virtual void StopAnimation() = 0;
  virtual bool isHidden() const = 0;
};
