/*
 * Puts a name label and a value label side by side in one row and replaces both texts on
 * configure, so a reused row keeps nothing of what it showed before.
 */
#include "lists/PreviewParameterCellView.h"

#include "appstyle/StyledLineLabel.h"
#include "lists/ListMetrics.h"
#include "lists/PreviewTextStyle.h"

#include <QHBoxLayout>

PreviewParameterCellView::PreviewParameterCellView(QWidget* parent)
    : QWidget(parent), nameLabel_(new StyledLineLabel(this)), valueLabel_(new StyledLineLabel(this)) {
  // Mouse events pass through to the widget behind, so a click on the row reaches the table's own
  // mousePressEvent.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ListMetrics::kParameterGap);
  // The name is never cut: it keeps its own width and the value, cut at
  // its tail, takes the rest.
  nameLabel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  layout->addWidget(nameLabel_);
  layout->addWidget(valueLabel_, 1);
}

void PreviewParameterCellView::configure(const QString& name, const QString& value) {
  nameLabel_->setAttributedStringValue(
      PreviewTextStyle::styled(name, FigmaColor::text_callout_56percents, FigmaTextStyle::style25));
  // The label is as wide as the space left over, so right alignment is what puts the value at the
  // row's far edge.
  valueLabel_->setAttributedStringValue(PreviewTextStyle::styled(value, FigmaColor::text_main_100percents,
                                                                 FigmaTextStyle::style19, TextAlignment::right));
}
