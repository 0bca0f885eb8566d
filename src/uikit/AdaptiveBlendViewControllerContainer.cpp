/*
 * Nests two views edge to edge through margin-free grid layouts: this widget holds the coloured
 * view, which holds the blurred one. The corner radius goes to the coloured view, while the colour
 * passed in is only stored.
 */
#include "uikit/AdaptiveBlendViewControllerContainer.h"

#include "uikit/ColoredView.h"
#include "uikit/ZVBluredView.h"

#include <QGridLayout>

// The blurred view takes contentView_ as its parent, so contentView_ must stay declared before
// bluredView_: members are initialised in declaration order.
AdaptiveBlendViewControllerContainer::AdaptiveBlendViewControllerContainer(QWidget* parent)
    : QWidget(parent), contentView_(new ColoredView(this)), bluredView_(new ZVBluredView(contentView_)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(contentView_, 0, 0);
  auto* contentLayout = new QGridLayout(contentView_);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->addWidget(bluredView_, 0, 0);
  contentView_->setBackgroundColor(QColor(Qt::transparent));
}

void AdaptiveBlendViewControllerContainer::setOldOSBackgroundColor(const QColor& color) {
  oldOSBackgroundColor_ = color;
  // The blurred view shows instead, so the background stays clear.
  contentView_->setBackgroundColor(QColor(Qt::transparent));
}

void AdaptiveBlendViewControllerContainer::setCornerRadius(double radius) {
  contentView_->setCornerRadius(radius);
}
