/*
 * Shows one section at a time as an arrow and a title. A press on the arrow goes out to the
 * listener; once the group's state is set, the group calls back and the arrow is chosen again from
 * that state.
 */
#include "selected/OperationsGroupCellView.h"

#include <QPainter>

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "lists/FileCellParts.h"
#include "selected/OperationsGroup.h"
#include "selected/OperationsGroupCellViewListener.h"
#include "uikit/ResourceImages.h"

namespace {
constexpr int kGroupArrowX = 36;
constexpr int kGroupArrowSide = 16;
constexpr int kGroupTitleX = 60;
constexpr int kGroupRightMargin = 40;
constexpr int kGroupLineHeight = 18;
}  // namespace

void OperationsGroupCellView::configure(const std::shared_ptr<OperationsGroup>& group) {
  group_ = group;
  if (!group) return;
  // The group gets only a weak link, and weak_from_this yields a live one only while a shared_ptr
  // owns this cell.
  group->setListener(weak_from_this());
  static const auto titleStyle =
      TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style25);
  titleText_ = titleStyle->convert(titleStyle->escape(group->name()));
  updateExpandButton();
}

// Groups configured earlier may still report to this cell, so the arrow is read from the group
// shown now, whichever one called.
void OperationsGroupCellView::operationsGroupDidChangeExpandState() { updateExpandButton(); }

void OperationsGroupCellView::updateExpandButton() {
  if (const auto shown = group()) {
    expandButtonImage_ = shown->isExpanded() ? QStringLiteral("arrowDown") : QStringLiteral("arrowRight");
  }
}

void OperationsGroupCellView::onExpandButtonPressed() {
  const auto shown = group();
  const auto target = listener();
  if (shown && target) target->operationsGroupCellDidPressExpand(*shown);
}

// Centred in the row's height: a row 44 high at the origin puts the arrow at 36, 14.
QRect OperationsGroupCellView::expandButtonRect(const QRect& bounds) {
  return QRect(bounds.x() + kGroupArrowX, bounds.y() + (bounds.height() - kGroupArrowSide) / 2, kGroupArrowSide,
               kGroupArrowSide);
}

void OperationsGroupCellView::draw(QPainter& painter, const QRect& bounds) const {
  ResourceImages::drawImageNamed(painter, expandButtonImage_, expandButtonRect(bounds));
  // A row narrower than 100 leaves the title a width of 0, not a negative one.
  const QRect title(bounds.x() + kGroupTitleX, bounds.y() + (bounds.height() - kGroupLineHeight) / 2,
                    std::max(0, bounds.width() - kGroupTitleX - kGroupRightMargin), kGroupLineHeight);
  FileCellParts::drawLine(painter, titleText_, title, Qt::AlignLeft | Qt::AlignVCenter);
}
