/*
 * Lays a centred label over a coloured rounded badge in a single row; configure replaces the text.
 */
#include "lists/PreviewTagCellView.h"

#include "appstyle/StyledLineLabel.h"
#include "appstyle/ZVColoredView.h"
#include "lists/PreviewTextStyle.h"

#include <QGridLayout>

PreviewTagCellView::PreviewTagCellView(QWidget* parent)
    : QWidget(parent), container_(new ZVColoredView(this)), label_(new StyledLineLabel(this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QGridLayout(this);
  // The margins leave 32 of a 44 pixel tag row for the badge.
  layout->setContentsMargins(0, 6, 0, 6);
  layout->addWidget(container_, 0, 0);
  // Both widgets share one grid cell. The label is the later child, so it is drawn above the
  // badge.
  layout->addWidget(label_, 0, 0);
  container_->setCornerRadius(kBadgeCornerRadius);
  container_->setColor(nsColor(FigmaColor::other_hiddenbg));
}

void PreviewTagCellView::configure(const QString& text) {
  label_->setAttributedStringValue(PreviewTextStyle::styled(text, FigmaColor::text_main_100percents,
                                                            FigmaTextStyle::style25, TextAlignment::center));
}
