#pragma once

#include "uikit/AttributedString.h"
#include "uikit/BasicAnimation.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class AnimationClock;
class AnimationLayer;
class LayerAnimationDriver;

// The success scene after a run: a shadow ring swells and fades, a disc pops
// up, a check mark is drawn and three lines of text slide in; it plays once
// and stays in its final state.
//
// The scene is a tree of layers with pre-timed animations on one clock. The
// view's y axis points down, as the scene's numbers expect; the scene is
// laid out across the view's width again on every resize, and drawn smaller
// where the view is lower than the scene. Every layer
// keeps its size under "bounds.size.width" and "bounds.size.height" and its
// scale under "transform.scale", so that these animate like its position
// and opacity.
class SuccessRemoveResultsAnimationView : public QWidget {
  Q_OBJECT

 public:
  // Looks an image of the scene up by its name.
  using ImageSource = std::function<QIcon(const QString& name)>;

  explicit SuccessRemoveResultsAnimationView(QWidget* parent = nullptr);
  // With the clock the scene plays on and where its images come from (the
  // application's images by default).
  SuccessRemoveResultsAnimationView(AnimationClock& clock, ImageSource images, QWidget* parent = nullptr);
  ~SuccessRemoveResultsAnimationView() override;

  // Replaces whatever played before and starts the scene `delay` seconds
  // from now. `sizeText` may stress a part with the tag "b". Both images of
  // the scene are required: a missing one ends the program.
  void playSuccessAnimation(const QString& sizeText, const QString& summaryText, double delay);

  // The first line of text, "Congratulations!" in the owner's words; empty
  // at first. Taken by the next play.
  const QString& congratulationsText() const { return congratulationsText_; }
  void setCongratulationsText(const QString& text) { congratulationsText_ = text; }

  double showResultsDelay() const { return showResultsDelay_; }
  void setShowResultsDelay(double delay) { showResultsDelay_ = delay; }

  static BasicAnimation opacityAnimation(const AnimationLayer& layer, double duration, double delay, double toValue);
  // The colour of both strokes of the check mark.
  static QColor successCheckColor();

  // The layer drawn now; the scene's layers are its sublayers, bottom first.
  const AnimationLayer& rootLayer() const;
  LayerAnimationDriver& layerDriver() const { return *driver_; }
  // The scene's layer of that name, or null.
  const AnimationLayer* layerNamed(const QString& name) const;
  // What a text layer of the scene shows; empty for other layers.
  AttributedString textOfLayer(const QString& name) const;
  // A layer's rectangle at `time` before its transform: its size placed so
  // that its anchor point lies at its position.
  static QRectF presentedFrame(const AnimationLayer& layer, double time);
  // A layer's transform at `time`, about its anchor point.
  QTransform presentedTransform(const QString& name, double time) const;
  // From the scene's coordinates to the view's.
  QTransform sceneTransform() const;
  // Where a layer shows at `time`, in the view's coordinates: a text layer's
  // line of text, any other layer's frame (without its own transform).
  QRectF drawnRect(const QString& name, double time) const;

  // How far down the scene reaches (the size line's bottom), and how far up
  // its disc, in the scene's coordinates.
  static constexpr double kSceneBottom = 431;
  static constexpr double kSceneTop = 55;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Look {
    image,
    stroke,
    text
  };
  struct SceneLayer {
    std::shared_ptr<AnimationLayer> layer;
    Look look = Look::image;
    QTransform rotation;
    AttributedString text;
  };

  const SceneLayer* sceneLayer(const QString& name) const;
  void layOutAcross(double width);
  QIcon requiredImage(const QString& name) const;
  void paintLayer(QPainter& painter, const SceneLayer& scene, double time) const;

  double showResultsDelay_ = 0.0;
  QString congratulationsText_;
  ImageSource images_;
  std::unique_ptr<LayerAnimationDriver> driver_;
  std::vector<SceneLayer> layers_;
};
