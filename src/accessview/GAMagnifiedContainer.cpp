/*
 * Shows content in a round, clipped circle with a ring on its edge and a badge above it, both
 * placed from the right edge. configure copies the distances, puts the content into the circle,
 * chooses the badge and then lays out. The ring comes last because it takes its size from the
 * circle, and resizing repeats the layout and the ring.
 */
#include "accessview/GAMagnifiedContainer.h"

#include "accessview/GAImageView.h"
#include "accessview/GAMagnifiedRing.h"
#include "accessview/GAPackageImages.h"
#include "uikit/ViewPinning.h"

#include <QRegion>

GAMagnifiedContainer::GAMagnifiedContainer(QWidget* parent)
    : QWidget(parent), roundedBgView_(new QWidget(this)), topContentView_(new QWidget(this)) {
  topLabelImageView_ = new GAImageView(topContentView_);
  topImageView_ = new GAImageView(topContentView_);
  topImageView_->setImage(GAPackageImages::image(QStringLiteral("pref_ga_granted_check")));
  topLabelImageView_->hide();
  topImageView_->hide();
  layoutOutlets();
  // During construction a virtual call reaches this class's version, not an override.
  updateRing();
}

void GAMagnifiedContainer::configure(const GAMagnifiedContainerConfig& config) {
  config_ = config;
  contentViewWidth_ = config.contentWidth;
  topViewTop_ = config.topViewTopSpace;
  topViewRight_ = config.topViewRightSpace;
  contentTop_ = config.contentTopSpace;
  contentRight_ = config.contentRightSpace;
  // The content fills the circle (layoutOutlets keeps it so).
  if (roundedBgView_ && config.content) ViewPinning::addSubview(*roundedBgView_, *config.content);
  updateTopContent();
  layoutOutlets();
  updateRing();
}

void GAMagnifiedContainer::setRoundedBgViewGradient(GAMagnifiedRing* ring) {
  // Without this check, passing the current ring again would delete it and then store the dead
  // pointer.
  if (roundedBgViewGradient_ == ring) return;
  delete roundedBgViewGradient_.data();
  roundedBgViewGradient_ = ring;
  if (ring && roundedBgView_) {
    // The circle becomes the ring's owner; raising it keeps it above content added earlier.
    ring->setParent(roundedBgView_);
    ring->show();
    ring->raise();
  }
}

void GAMagnifiedContainer::updateRing() {
  if (!roundedBgView_) return;
  auto* ring = new GAMagnifiedRing;
  ring->setGeometry(roundedBgView_->rect());
  setRoundedBgViewGradient(ring);
}

void GAMagnifiedContainer::updateTopContent() {
  if (!topLabelImageView_ || !topImageView_) return;
  topLabelImageView_->hide();
  topImageView_->hide();
  const bool checkMark = config_.topContentType.kind == GAMagnifiedContainerTopContentType::Kind::image;
  // layoutOutlets reads these sizes, so they are set before it is called.
  topViewWidth_ = topViewHeight_ = checkMark ? kImageBadgeSide : kLabelBadgeSide;
  layoutOutlets();
  if (checkMark) {
    topImageView_->show();
    return;
  }
  const int step = config_.topContentType.number;
  // A number outside 1 to 3, such as the default 0, leaves both badge images hidden.
  if (step < 1 || step > 3) return;
  topLabelImageView_->setImage(GAPackageImages::image(QStringLiteral("pref_ga_help%1").arg(step)));
  topLabelImageView_->show();
}

void GAMagnifiedContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutOutlets();
  updateRing();
}

void GAMagnifiedContainer::layoutOutlets() {
  if (roundedBgView_) {
    // In a container 170 wide, a circle 150 wide with a right distance of 10 starts at x = 170 -
    // 10 - 150 = 10.
    const int side = qRound(contentViewWidth_);
    roundedBgView_->setGeometry(width() - qRound(contentRight_) - side, qRound(contentTop_), side, side);
    // The round clip: half the height as corner radius.
    const QRect bounds = roundedBgView_->rect();
    // The mask clips the content and the ring too. An empty region means no mask to Qt.
    roundedBgView_->setMask(bounds.isEmpty() ? QRegion() : QRegion(bounds, QRegion::Ellipse));
    // Content that has since been moved to another parent is left alone.
    if (config_.content && config_.content->parentWidget() == roundedBgView_) config_.content->setGeometry(bounds);
  }
  if (topContentView_) {
    topContentView_->setGeometry(width() - qRound(topViewRight_ + topViewWidth_), qRound(topViewTop_),
                                 qRound(topViewWidth_), qRound(topViewHeight_));
    topContentView_->raise();
    for (GAImageView* badge : {topLabelImageView_.data(), topImageView_.data()}) {
      if (badge) badge->setGeometry(topContentView_->rect());
    }
  }
}
