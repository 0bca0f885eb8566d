/*
 * Shows a section's icon and name, coloured by the selection of the row that holds the cell.
 * setType just stores the type, so update must follow to show it; setBackgroundStyle refreshes by
 * itself when the parent is a row.
 */
#include "accessview/GASectionCellView.h"

#include "accessview/GAImageView.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GASectionRowView.h"
#include "accessview/GAStyles.h"
#include "accessview/GATextStyle.h"
#include "uikit/AttributedTextField.h"

namespace {
constexpr int kSectionIconSide = 12;
constexpr int kSectionIconLeft = 8;
constexpr int kSectionNameLeft = 25;
constexpr int kSectionNameFontSize = 6;
}  // namespace

GASectionCellView::GASectionCellView(QWidget* parent)
    : QWidget(parent), nameLabel_(new AttributedTextField(this)), iconImageView_(new GAImageView(this)) {
  // Lets a press on the cell reach the row beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  layoutOutlets();
}

void GASectionCellView::update() {
  if (nameLabel_ && iconImageView_) {
    nameLabel_->setVisible(type_.has_value());
    iconImageView_->setVisible(type_.has_value());
    if (type_) {
      const QColor& color = isSelected_ ? GAStyles::selectedSectionTextColor() : GAStyles::secondaryTextColor();
      nameLabel_->setAttributedStringValue(
          GATextStyle::attributed(GASectionsTableTypes::name(*type_), kSectionNameFontSize, color));
      iconImageView_->setImage(GAPackageImages::image(GASectionsTableTypes::iconName(*type_)));
    }
  }
  // Named in full, because a plain update() would call this method again without end.
  QWidget::update();
}

void GASectionCellView::setBackgroundStyle(BackgroundStyle style) {
  backgroundStyle_ = style;
  if (auto* row = qobject_cast<GASectionRowView*>(parentWidget())) {
    // The look follows the row's own state, not the style passed in, so the row must change its
    // state before calling.
    isSelected_ = row->isSelected();
    update();
  }
}

void GASectionCellView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutOutlets();
}

void GASectionCellView::layoutOutlets() {
  if (iconImageView_) {
    iconImageView_->setGeometry(kSectionIconLeft, (height() - kSectionIconSide) / 2, kSectionIconSide,
                                kSectionIconSide);
  }
  if (nameLabel_) {
    const int labelHeight = 9;
    // A cell narrower than 25 gets a label of width 0 instead of a negative one.
    nameLabel_->setGeometry(kSectionNameLeft, (height() - labelHeight) / 2, qMax(0, width() - kSectionNameLeft),
                            labelHeight);
  }
}
