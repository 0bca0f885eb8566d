#include "accessview/GAFirstStep.h"

#include "accessview/GAImageView.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GAStyles.h"
#include "accessview/GATextStyle.h"
#include "accessview/GrantAccessHelpViewLocalizable.h"
#include "uikit/AttributedTextField.h"

#include <QPainter>

GAFirstStep::GAFirstStep(QWidget* parent)
    : QWidget(parent), titleLabel_(new AttributedTextField), bgImageView_(new GAImageView(this)) {
  titleLabel_->setParent(this);
  titleLabel_->setTextAlignment(Qt::AlignHCenter);
  resize(kSide, kSide);
  bgImageView_->setImage(GAPackageImages::image(QStringLiteral("pref_ga_1help_bg")));
  updateTitle();
  updateBackgroundLayer();
}

void GAFirstStep::setBgViewLayer(std::optional<GAShapeLayer> layer) {
  bgViewLayer_ = std::move(layer);
  update();
}

void GAFirstStep::updateTitle() {
  if (!titleLabel_) return;
  titleLabel_->setAttributedStringValue(GATextStyle::attributed(
      GrantAccessHelpViewLocalizable::tabPrivacy(), 8, GAStyles::firstStepTitleColor(), -0.3f));
}

void GAFirstStep::updateBackgroundLayer() {
  // The design's rectangle from the origin, full width and half the height,
  // is the lower half with the y axis pointing down.
  GAShapeLayer layer;
  layer.frame = QRectF(rect());
  layer.path.addRect(QRectF(0, height() / 2.0, width(), height() / 2.0));
  layer.fillColor = QColor::fromRgbF(0.921875, 0.90234375, 0.90234375, 1);
  setBgViewLayer(layer);
}

void GAFirstStep::paintEvent(QPaintEvent*) {
  if (!bgViewLayer_) return;
  QPainter painter(this);
  painter.fillPath(bgViewLayer_->path, bgViewLayer_->fillColor);
}

void GAFirstStep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (bgImageView_) bgImageView_->setGeometry(rect());
  // The tab's title sits on the highlighted tab of the background picture.
  if (titleLabel_) titleLabel_->setGeometry(0, height() * 28 / kSide, width(), 12);
  updateBackgroundLayer();
}
