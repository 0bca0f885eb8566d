/*
 * Lays out an arrow animation and a styled line of text, and chooses between row and column each
 * time the text or the widget's size changes. Both paths end in arrange(), which measures the text
 * unwrapped and compares it with the current width, so no layout state has to be kept in step by
 * callers.
 */
#include "shell/ArrowAnimationController.h"

#include "appstyle/ArrowAnimationView.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "uikit/AttributedTextField.h"
#include "uikit/GeometricsTextMeasuring.h"

#include <QBoxLayout>
#include <cmath>

ArrowAnimationController::ArrowAnimationController(QWidget* parent)
    : QWidget(parent), descriptionLabel_(new AttributedTextField(this)), animationView_(new ArrowAnimationView(this)) {
  animationView_->setFixedSize(kArrowsWidth, kArrowsHeight);
  descriptionLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(kSpacing);
  layout_->setAlignment(Qt::AlignTop);
  layout_->addWidget(animationView_, 0, Qt::AlignVCenter | Qt::AlignLeft);
  layout_->addWidget(descriptionLabel_, 1, Qt::AlignVCenter);
  // Comes last because setDescription() runs arrange(), which needs layout_ and both children.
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
  arrange();
}

bool ArrowAnimationController::isSideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

void ArrowAnimationController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void ArrowAnimationController::arrange() {
  // Unlimited in both directions, so the result is the width of the text without wrapping,
  // whatever the label's present size.
  const QSizeF line = Geometrics::sizeForWidth(descriptionLabel_->attributedStringValue(), Geometrics::kUnlimitedLength,
                                               Geometrics::kUnlimitedLength);
  // Rounded up so that a fraction of a pixel cannot force a wrap: a text 150.2 wide needs 100 + 8
  // + 151 = 259, so a width of 259 gives a row and 258 a column.
  const bool fits = width() >= kArrowsWidth + kSpacing + int(std::ceil(line.width()));
  layout_->setDirection(fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // Narrower than the arrows (the side panel at its default width), the
  // hint would show a clipped arrow over a line broken letter by letter.
  const bool room = width() >= kArrowsWidth;
  animationView_->setVisible(room);
  descriptionLabel_->setVisible(room);
}
