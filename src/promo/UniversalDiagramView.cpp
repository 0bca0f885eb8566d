/*
 * Keeps the segment row and the border overlay stretched over the whole widget and cuts the widget
 * to a rounded outline. A change of radius, masking flag or size ends in updateClip(), which works
 * from the stored values and the current rect. Border width and colour live in the border view
 * alone, while the radius is also held here, because the mask needs it too.
 */
#include "promo/UniversalDiagramView.h"

#include "uikit/BorderedView.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>

UniversalDiagramView::UniversalDiagramView(QWidget* parent)
    : QWidget(parent), segmentsStackView_(new QWidget(this)), border_(new BorderedView(this)) {
  setObjectName(QStringLiteral("UniversalDiagramViewController"));
  segmentsStackView_->setObjectName(QStringLiteral("segmentsStackView"));
  segmentsLayout_ = new QHBoxLayout(segmentsStackView_);
  segmentsLayout_->setContentsMargins(0, 0, 0, 0);
  segmentsLayout_->setSpacing(0);
  // Segments keep the widths the bar gives them and start at the left edge.
  segmentsLayout_->setAlignment(Qt::AlignLeft);
  border_->setAttribute(Qt::WA_TransparentForMouseEvents);
  border_->raise();
}

void UniversalDiagramView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  border_->setCornerRadius(radius);
  updateClip();
}

double UniversalDiagramView::borderWidth() const { return border_->borderWidth(); }

void UniversalDiagramView::setBorderWidth(double width) { border_->setBorderWidth(width); }

std::optional<QColor> UniversalDiagramView::borderColor() const { return border_->borderColor(); }

void UniversalDiagramView::setBorderColor(std::optional<QColor> color) { border_->setBorderColor(std::move(color)); }

void UniversalDiagramView::setMasksToBounds(bool masks) {
  masksToBounds_ = masks;
  updateClip();
}

void UniversalDiagramView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  segmentsStackView_->setGeometry(rect());
  border_->setGeometry(rect());
  updateClip();
}

void UniversalDiagramView::updateClip() {
  const QRectF bounds = rect();
  if (!masksToBounds_ || bounds.isEmpty() || cornerRadius_ <= 0) {
    clearMask();
    return;
  }
  // A radius over half the shorter side would make the corner arcs overlap: a bar 6 high with
  // radius 4 gets 3, which gives round ends.
  const double radius = std::min({cornerRadius_, bounds.width() / 2, bounds.height() / 2});
  QPainterPath outline;
  outline.addRoundedRect(bounds, radius, radius);
  setMask(QRegion(outline.toFillPolygon().toPolygon()));
}
