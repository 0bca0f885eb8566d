#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class AnimationClock;
class AnimationLayer;
class LayerAnimationDriver;

// Three small arrows side by side that, on request, play a pre-timed hint:
// they nudge, sweep left while fading, reappear and glide back, twice in
// one cycle. The first complete cycle of the process brings every such view
// to rest for good.
class ArrowAnimationView : public QWidget {
  Q_OBJECT

 public:
  // Looks an arrow image up by its name ("01", "02", "03").
  using ImageSource = std::function<QIcon(const QString& name)>;

  explicit ArrowAnimationView(QWidget* parent = nullptr);
  // With the clock the arrows move on and where their images come from (the
  // application's images by default).
  ArrowAnimationView(AnimationClock& clock, ImageSource images, QWidget* parent = nullptr);
  ~ArrowAnimationView() override;

  bool animated() const { return animated_; }
  // Shows the moving arrows for true, the resting ones for false, on every
  // write, changed or not.
  void setAnimated(bool animated);
  void showStaticArrows();
  void startArrowAnimation();

  // How many arrow cycles may still end before every view comes to rest:
  // 3 when the process starts, shared by all views, only ever decreased.
  static int runsLeft();
  static void resetRunsLeftForTests();

  // The layer drawn now; the arrows are its sublayers (none when the view is
  // empty).
  const AnimationLayer& rootLayer() const;
  LayerAnimationDriver& layerDriver() const { return *driver_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A new empty root layer, and the arrow layers on it when every image is
  // there; false (the view left empty) otherwise.
  bool buildArrows(std::vector<std::shared_ptr<AnimationLayer>>& arrows);
  static void arrowCycleFinished(ArrowAnimationView* view, int index, int count);

  bool animated_ = false;
  ImageSource images_;
  std::unique_ptr<LayerAnimationDriver> driver_;
};
