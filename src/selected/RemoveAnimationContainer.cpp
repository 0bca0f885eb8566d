#include "selected/RemoveAnimationContainer.h"

#include "appstyle/CancelButton.h"
#include "appstyle/OpacityAnimation.h"
#include "appstyle/SuccessRemoveResultsAnimationView.h"
#include "selected/RemoveAnimationContainerView.h"
#include "selected/RemoveListViewControllerLocalizable.h"
#include "uikit/AnimationClock.h"
#include "uikit/AnimationLayer.h"
#include "uikit/LayerAnimationDriver.h"
#include "uikit/ResourceImages.h"

#include <QGraphicsOpacityEffect>
#include <QPixmap>
#include <algorithm>

namespace {

const QString kOpacity = QStringLiteral("opacity");
const QString kPositionY = QStringLiteral("position.y");
// How far the button hangs below its place, downwards on screen.
const QString kTranslationY = QStringLiteral("transform.translation.y");

constexpr double kListFadeBegin = 0.334712;
constexpr double kListFadeDuration = 0.2764858333333333;
constexpr double kDescriptionSlideDuration = 0.45;
constexpr double kDescriptionFadeDuration = 0.311816;
constexpr double kShowDetailsDuration = 0.4;
constexpr double kShowDetailsFadeBegin = 0.9818051666666667;
constexpr double kViewsFadeDuration = 0.39;
constexpr int kShowDetailsBottomMargin = 24;
// Room between the scene's lowest line and the button.
constexpr int kSceneAboveShowDetails = 8;

// A widget's alpha: the opacity of its opacity effect, 1 without one.
double alphaOf(const QWidget& view) {
  const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view.graphicsEffect());
  return effect ? effect->opacity() : 1.0;
}

void setAlpha(QWidget& view, double alpha) {
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view.graphicsEffect());
  if (alpha >= 1.0) {
    // Fully shown: the view paints itself again, as it does without the
    // transition.
    if (effect) view.setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    effect = new QGraphicsOpacityEffect(&view);
    view.setGraphicsEffect(effect);
  }
  effect->setOpacity(std::clamp(alpha, 0.0, 1.0));
}

// The view drawn into a picture of its size; a null one when it has no area.
QPixmap pictureOf(QWidget* view) {
  if (!view || view->width() <= 0 || view->height() <= 0) return QPixmap();
  return view->grab();
}

std::shared_ptr<AnimationLayer> pictureLayer(const QString& name, const QPixmap& picture, const QRect& frame) {
  auto layer = std::make_shared<AnimationLayer>(name);
  layer->setBoundsSize(frame.size());
  layer->setAnchorPoint(QPointF(0, 0));
  layer->setPosition(frame.topLeft());
  layer->setContents(QIcon(picture));
  return layer;
}

}  // namespace

RemoveAnimationContainer::RemoveAnimationContainer(QWidget* parent)
    : RemoveAnimationContainer(AnimationClock::steady(), parent) {}

RemoveAnimationContainer::RemoveAnimationContainer(AnimationClock& clock, QWidget* parent)
    : view_(new RemoveAnimationContainerView(clock, parent)) {
  resultsAnimationView = new SuccessRemoveResultsAnimationView(clock, ResourceImages::imageNamed, view_);
  resultsAnimationView->setCongratulationsText(RemoveListViewControllerLocalizable::congratulationsLabel());
  showDetailsButton = new CancelButton(view_);
  QObject::connect(showDetailsButton, &QAbstractButton::clicked, view_, [this] { onShowDetailsPressed(); });
  view_->setOnResize([this] { layOut(); });
  view_->setOnFrame([this] { applyFrame(); });
  awakeFromNib();
}

RemoveAnimationContainer::~RemoveAnimationContainer() {
  // The view belongs to the container as a controller's view does, also
  // while it lies on the sheet.
  delete view_.data();
}

void RemoveAnimationContainer::awakeFromNib() {
  // The button takes its look as it would waking from a layout.
  showDetailsButton->awakeFromNib();
  showDetailsButton->setTitle(RemoveListViewControllerLocalizable::showDetailsButtonTitle());
  layOut();
}

QWidget* RemoveAnimationContainer::view() const {
  return view_;
}

const AnimationLayer& RemoveAnimationContainer::rootLayer() const {
  return view_->rootLayer();
}

LayerAnimationDriver& RemoveAnimationContainer::layerDriver() const {
  return view_->layerDriver();
}

// The button sits centred near the bottom; the scene takes the room above
// it, so that the two never meet, whatever the size.
void RemoveAnimationContainer::layOut() {
  int sceneBottom = view_->height();
  if (showDetailsButton) {
    const QSize button = showDetailsButton->sizeHint();
    showDetailsButton->resize(button);
    showDetailsRest_ = QPoint((view_->width() - button.width()) / 2,
                              std::max(0, view_->height() - button.height() - kShowDetailsBottomMargin));
    sceneBottom = std::max(0, showDetailsRest_.y() - kSceneAboveShowDetails);
  }
  if (resultsAnimationView) resultsAnimationView->setGeometry(0, 0, view_->width(), sceneBottom);
  applyFrame();
}

void RemoveAnimationContainer::showResults(QWidget* contentView, QWidget* descriptionView,
                                           const std::vector<QWidget*>& fadeOutViews,
                                           const std::vector<QWidget*>& fadeInViews, const QString& sizeText,
                                           const QString& countText) {
  if (!view_) return;
  const QPixmap contentPicture = pictureOf(contentView);
  if (contentPicture.isNull()) return;
  const QPixmap descriptionPicture = pictureOf(descriptionView);
  if (descriptionPicture.isNull() || !descriptionView->parentWidget()) return;

  const auto frameInView = [this](QWidget* view) {
    return QRect(view_->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size());
  };
  const QRect descriptionFrame = frameInView(descriptionView);
  auto root = std::make_shared<AnimationLayer>();
  layerDriver().setRootLayer(root);
  const double now = root->currentTime();
  const double slideOut = now + kSlideOutBegin;

  auto listLayer = pictureLayer(QStringLiteral("Image Layer"), contentPicture, frameInView(contentView));
  auto descriptionLayer = pictureLayer(QStringLiteral("review and confirm"), descriptionPicture, descriptionFrame);
  // Slides up until its bottom edge meets the view's top edge.
  descriptionLayer->addAnimation(
      makeHeldAnimation(kPositionY, std::nullopt, -descriptionFrame.height(), slideOut, kDescriptionSlideDuration),
      QStringLiteral("positionYAnimation"));
  descriptionLayer->addAnimation(makeHeldAnimation(kOpacity, std::nullopt, 0, slideOut, kDescriptionFadeDuration),
                                 QStringLiteral("opacityAnimation"));
  root->addSublayer(descriptionLayer);
  listLayer->addAnimation(makeHeldAnimation(kOpacity, 1, 0, now + kListFadeBegin, kListFadeDuration),
                          QStringLiteral("opacityAnimation2"));
  root->addSublayer(listLayer);

  showDetailsLayer_ = std::make_shared<AnimationLayer>(QStringLiteral("Show details"));
  showDetailsLayer_->setValue(kOpacity, 0);
  showDetailsLayer_->setValue(kTranslationY, kShowDetailsDrop);
  showDetailsLayer_->addAnimation(
      makeHeldAnimation(kTranslationY, kShowDetailsDrop, 0, now + kShowDetailsBegin, kShowDetailsDuration),
      QStringLiteral("transformScaleAnimation"));
  showDetailsLayer_->addAnimation(makeOpacityAnimation(*root, kShowDetailsDuration, kShowDetailsFadeBegin, 1),
                                  QStringLiteral("opacityAnimation21"));
  root->addSublayer(showDetailsLayer_);

  fadingViews_.clear();
  for (QWidget* view : fadeOutViews) addFade(*root, view, 0, slideOut);
  for (QWidget* view : fadeInViews) addFade(*root, view, 1, slideOut);

  if (resultsAnimationView) resultsAnimationView->playSuccessAnimation(sizeText, countText, kResultsDelay);
  viewsToHide_ = {contentView, descriptionView};
  for (const auto& view : viewsToHide_) {
    // The views keep their room while hidden, so that the layout around
    // them stays where the pictures show it.
    QSizePolicy policy = view->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    view->setSizePolicy(policy);
    view->hide();
  }
  applyFrame();
}

// The view's alpha goes to `toValue` with the others, from what it is when
// the fade begins.
void RemoveAnimationContainer::addFade(AnimationLayer& root, QWidget* view, double toValue, double beginTime) {
  if (!view) return;
  auto layer = std::make_shared<AnimationLayer>(QStringLiteral("fade"));
  layer->setValue(kOpacity, alphaOf(*view));
  layer->addAnimation(makeHeldAnimation(kOpacity, std::nullopt, toValue, beginTime, kViewsFadeDuration),
                      QStringLiteral("alphaValue"));
  root.addSublayer(layer);
  fadingViews_.push_back({view, std::move(layer)});
}

// Moves the child views to where their layers are now.
void RemoveAnimationContainer::applyFrame() {
  if (!view_) return;
  const double now = layerDriver().now();
  for (const FadingView& fading : fadingViews_) {
    // Untouched until the fade begins.
    if (fading.view && fading.layer->animationForKey(QStringLiteral("alphaValue"))->beginTime <= now) {
      setAlpha(*fading.view, fading.layer->presentedValue(kOpacity, now));
    }
  }
  if (!showDetailsButton) return;
  if (!showDetailsLayer_) {
    showDetailsButton->move(showDetailsRest_);
    return;
  }
  setAlpha(*showDetailsButton, showDetailsLayer_->presentedValue(kOpacity, now));
  const double drop = showDetailsLayer_->presentedValue(kTranslationY, now);
  showDetailsButton->move(showDetailsRest_ + QPoint(0, qRound(drop)));
}

void RemoveAnimationContainer::hideResults() {
  for (const auto& view : viewsToHide_) {
    if (view) view->show();
  }
  // The pictures leave with the view.
  fadingViews_.clear();
  if (view_) {
    layerDriver().setRootLayer(std::make_shared<AnimationLayer>());
    view_->hide();
    view_->setParent(nullptr);
  }
  if (hideAnimationCompletion_) hideAnimationCompletion_();
}

void RemoveAnimationContainer::onShowDetailsPressed() {
  hideResults();
}
