/*
 * Shows a group title in one label inside fixed margins. The constructor leaves the label empty;
 * setTitle converts the plain text to styled text and replaces whatever was shown.
 */
#include "shell/VolumesSectionCellView.h"

#include <QHBoxLayout>

#include "appstyle/TextStyleApplierGenerator.h"

VolumesSectionCellView::VolumesSectionCellView(QWidget* parent) : QWidget(parent), textLabel_(new StyledLineLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 10, 8, 2);
  layout->addWidget(textLabel_);
}

void VolumesSectionCellView::setTitle(const QString& title) {
  textLabel_->setAttributedStringValue(
      TextStyleApplierGenerator::generator(FigmaColor::text_callout_56percents, FigmaTextStyle::style23)->convert(title));
}
