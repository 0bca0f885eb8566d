#include "shell/ArrowAnimationController.h"

#include "appstyle/ArrowAnimationView.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "uikit/AttributedTextField.h"

#include <QHBoxLayout>

ArrowAnimationController::ArrowAnimationController(QWidget* parent)
    : QWidget(parent), descriptionLabel_(new AttributedTextField(this)), animationView_(new ArrowAnimationView(this)) {
  animationView_->setFixedSize(kArrowsWidth, kArrowsHeight);
  descriptionLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(animationView_, 0, Qt::AlignVCenter);
  layout->addWidget(descriptionLabel_, 1, Qt::AlignVCenter);
  setDescription(VolumeContentContainerLocalizable::selectItemToReview());
}

ArrowAnimationController::~ArrowAnimationController() = default;

void ArrowAnimationController::setAnimated(bool animated) {
  animated_ = animated;
  animationView_->setAnimated(animated);
}

void ArrowAnimationController::setDescription(const QString& text) {
  const auto styler = TextStyleApplierGenerator::generator(FigmaColor::text_caption1_92percents, FigmaTextStyle::style24);
  descriptionLabel_->setAttributedStringValue(styler->convert(text));
}
