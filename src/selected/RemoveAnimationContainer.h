#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class AnimationClock;
class AnimationLayer;
class CancelButton;
class LayerAnimationDriver;
class RemoveAnimationContainerView;
class SuccessRemoveResultsAnimationView;

// Stages the review sheet's result over it: still pictures of the list and
// the description fade and slide away, the success scene plays, and a "Show
// details" button comes in that gives the sheet its list back.
//
// Everything moves on one clock: the pictures and the scene are layers, and
// the button and the views to fade follow layers of their own that are
// never drawn.
class RemoveAnimationContainer {
 public:
  explicit RemoveAnimationContainer(QWidget* parent = nullptr);
  RemoveAnimationContainer(AnimationClock& clock, QWidget* parent = nullptr);
  ~RemoveAnimationContainer();
  RemoveAnimationContainer(const RemoveAnimationContainer&) = delete;
  RemoveAnimationContainer& operator=(const RemoveAnimationContainer&) = delete;

  // The view to put over the sheet; it takes the pointer where it lies.
  QWidget* view() const;
  QPointer<SuccessRemoveResultsAnimationView> resultsAnimationView;
  QPointer<CancelButton> showDetailsButton;

  const std::vector<QPointer<QWidget>>& viewsToHide() const { return viewsToHide_; }
  void setViewsToHide(std::vector<QPointer<QWidget>> views) { viewsToHide_ = std::move(views); }
  // Called when the user leaves the transition.
  const std::function<void()>& hideAnimationCompletion() const { return hideAnimationCompletion_; }
  void setHideAnimationCompletion(std::function<void()> completion) { hideAnimationCompletion_ = std::move(completion); }

  // Hides the content and description views behind pictures of themselves
  // and plays the transition. Stops without a change when either view
  // cannot be pictured or the description view has no parent.
  void showResults(QWidget* contentView, QWidget* descriptionView, const std::vector<QWidget*>& fadeOutViews,
                   const std::vector<QWidget*>& fadeInViews, const QString& sizeText, const QString& countText);
  // Shows the hidden views again, takes the view off the sheet and calls the
  // completion.
  void hideResults();
  void onShowDetailsPressed();

  // The pictures and the undrawn layers the button and the faded views
  // follow; only while the view exists.
  const AnimationLayer& rootLayer() const;
  LayerAnimationDriver& layerDriver() const;

  // Where the transition puts things, in seconds after showResults and in
  // points.
  static constexpr double kSlideOutBegin = 1.599484 - 1.0823288333333334;
  static constexpr double kShowDetailsBegin = 2.064134 - 1.0823288333333334;
  static constexpr double kResultsDelay = 0.01775216666666668;
  static constexpr double kShowDetailsDrop = 20;

 private:
  // A widget whose opacity follows an undrawn layer.
  struct FadingView {
    QPointer<QWidget> view;
    std::shared_ptr<AnimationLayer> layer;
  };

  void awakeFromNib();
  void layOut();
  void applyFrame();
  void addFade(AnimationLayer& root, QWidget* view, double toValue, double beginTime);

  QPointer<RemoveAnimationContainerView> view_;
  std::vector<QPointer<QWidget>> viewsToHide_;
  std::function<void()> hideAnimationCompletion_;
  std::vector<FadingView> fadingViews_;
  std::shared_ptr<AnimationLayer> showDetailsLayer_;
  QPoint showDetailsRest_;
};
