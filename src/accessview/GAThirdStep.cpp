/*
 * Lays an application's icon and shortened name over a background picture. A resize places the
 * three children and then refreshes the content, because the cut of the name depends on the
 * label's width; a new config shows only after updateContent() is called.
 */
#include "accessview/GAThirdStep.h"

#include "accessview/GAImageView.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GAStyles.h"
#include "accessview/GATextStyle.h"
#include "uikit/AttributedTextField.h"
#include "uikit/FontLookup.h"

#include <QFontMetricsF>
#include <QPainter>

GAThirdStep::GAThirdStep(QWidget* parent)
    : QWidget(parent),
      titleLabel_(new AttributedTextField),
      iconImageView_(new GAImageView),
      bgImageView_(new GAImageView(this)) {
  // Parented after the background, which got its parent in the initialiser list. Later siblings
  // are drawn above earlier ones, so the picture stays beneath the icon and the label.
  iconImageView_->setParent(this);
  titleLabel_->setParent(this);
  resize(kSide, kSide);
  bgImageView_->setImage(GAPackageImages::image(QStringLiteral("pref_ga_3help_bg")));
}

void GAThirdStep::updateContent() {
  if (titleLabel_) {
    // Cut at the tail to the label's width, as a truncating paragraph does.
    QFont font = FontLookup::systemFont(kTitleFontSize);
    // Measured with the same kern as it is drawn: ten letters add 1.5 pixels, enough to overflow a
    // name judged to fit.
    font.setLetterSpacing(QFont::AbsoluteSpacing, kTitleKern);
    const QString shown = QFontMetricsF(font).elidedText(config_.title, Qt::ElideRight, titleLabel_->width());
    titleLabel_->setAttributedStringValue(
        GATextStyle::attributed(shown, kTitleFontSize, GAStyles::thirdStepTitleColor(), kTitleKern));
  }
  if (iconImageView_) {
    iconImageView_->setImage(config_.iconImage);
    iconImageView_->setShadow(TextShadow{QPointF(0, -1), 1, QColor::fromRgbF(0, 0, 0, 0.1)});
  }
}

void GAThirdStep::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GAStyles::thirdStepBackgroundColor());
}

void GAThirdStep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (bgImageView_) bgImageView_->setGeometry(rect());
  // Beside the tick of the background picture's row.
  if (iconImageView_) iconImageView_->setGeometry(36, 59, 32, 32);
  // At the side of 150 the label is 150 - 74 - 6 = 70 wide; below 80, qMax keeps the width at 0.
  if (titleLabel_) titleLabel_->setGeometry(74, 67, qMax(0, width() - 74 - 6), 18);
  updateContent();
}
