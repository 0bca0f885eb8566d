/*
 * Lays a caption over a background picture and places both again on each resize.
 */
#include "accessview/GASecondStep.h"

#include "accessview/GAImageView.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GAStyles.h"
#include "accessview/GATextStyle.h"
#include "accessview/GrantAccessHelpViewLocalizable.h"
#include "uikit/AttributedTextField.h"

GASecondStep::GASecondStep(QWidget* parent)
    : QWidget(parent), titleLabel_(new AttributedTextField), bgImageView_(new GAImageView(this)) {
  // Parented after the picture was created, so the label stacks above it.
  titleLabel_->setParent(this);
  resize(kSide, kSide);
  bgImageView_->setImage(GAPackageImages::image(QStringLiteral("pref_ga_2help_bg")));
  updateTitle();
}

void GASecondStep::updateTitle() {
  if (!titleLabel_) return;
  titleLabel_->setAttributedStringValue(GATextStyle::attributed(
      GrantAccessHelpViewLocalizable::lockDescription(), 13, GAStyles::secondStepTitleColor()));
}

void GASecondStep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (bgImageView_) bgImageView_->setGeometry(rect());
  // Beside the lock of the background picture; the circle cuts the rest.
  if (titleLabel_) titleLabel_->setGeometry(width() * 50 / kSide, height() * 52 / kSide, 240, 18);
}
