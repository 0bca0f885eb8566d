#pragma once

#include <QWidget>

// Three small arrows side by side that, on request, play a pre-timed hint:
// they nudge, sweep left while fading, reappear and glide back, twice in
// one cycle. The first complete cycle of the process brings every such view
// to rest for good.
class ArrowAnimationView : public QWidget {
  Q_OBJECT

 public:
  explicit ArrowAnimationView(QWidget* parent = nullptr);
  ~ArrowAnimationView() override;

  bool animated() const { return animated_; }
  // Shows the moving arrows for true, the resting ones for false, on every
  // write, changed or not.
  void setAnimated(bool animated);
  void showStaticArrows();
  void startArrowAnimation();

 private:
  bool animated_ = false;
};
