/*
 * Paints the rows of the review list and turns mouse events on them into button presses. Painting
 * and mouse handling both begin with configureCellFor, which takes the row from the model and
 * loads it into the one shared cell of its kind. What a cell reports therefore holds only until
 * the next row of that kind is configured. Heights and tool tips are answered without touching a
 * cell.
 */
#include "selected/OperationsListItemDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "operations/OperationItem.h"
#include "selected/OperationItemCellView.h"
#include "selected/OperationItemRowView.h"
#include "selected/OperationsGroupCellView.h"
#include "selected/OperationsGroupRowView.h"
#include "selected/OperationsListOutlineModel.h"
#include "uikit/ToolTipText.h"

namespace {
// A little room around the small buttons, so a click just beside one counts.
constexpr int kButtonSlack = 4;

// The arrow of a 44 high header at the origin covers x 36 to 51 and y 14 to 29; with the slack,
// clicks from x 32 to 55 and y 10 to 33 count.
bool hits(const QRect& button, const QMouseEvent& mouse) {
  return button.adjusted(-kButtonSlack, -kButtonSlack, kButtonSlack, kButtonSlack)
      .contains(mouse.position().toPoint());
}
}  // namespace

// The cells are owned by shared_ptr from the start: the group cell's configure hands out
// weak_from_this, which would be empty without such an owner.
OperationsListItemDelegate::OperationsListItemDelegate(const OperationsListOutlineModel& model, QObject* parent)
    : QAbstractItemDelegate(parent),
      model_(model),
      itemCell_(std::make_shared<OperationItemCellView>()),
      groupCell_(std::make_shared<OperationsGroupCellView>()) {}

OperationsListItemDelegate::~OperationsListItemDelegate() = default;

void OperationsListItemDelegate::setGroupCellListener(std::weak_ptr<OperationsGroupCellViewListener> listener) {
  groupCellListener_ = std::move(listener);
}

void OperationsListItemDelegate::setNeedsDisplayHandler(std::function<void()> handler) {
  itemCell_->setNeedsDisplayHandler(std::move(handler));
}

bool OperationsListItemDelegate::configureCellFor(const QModelIndex& index) const {
  const OperationsListOutlineModel::Row row = model_.rowAt(index);
  if (row.isGroup()) {
    groupCell_->configure(row.group);
    groupCell_->setListener(groupCellListener_);
    return true;
  }
  if (!row.item) return false;
  // Passed on for each row, so a flag set later through setIsProcessing reaches the cell with the
  // next row it is configured for.
  itemCell_->setIsProcessing(isProcessing_);
  const auto& representation = model_.representation();
  itemCell_->configure(row.item, representation ? representation->action() : CollectionAction::remove);
  return true;
}

void OperationsListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  // Without a row nothing is painted, not even the card. Otherwise the card goes first, as its
  // fill would cover the cell's content.
  if (!configureCellFor(index)) return;
  const bool selected = option.state & QStyle::State_Selected;
  const bool isGroup = model_.rowAt(index).isGroup();
  painter->save();
  if (isGroup) {
    selected ? OperationsGroupRowView::drawSelectionInRect(*painter, option.rect)
             : OperationsGroupRowView::drawBackgroundInRect(*painter, option.rect);
    groupCell_->draw(*painter, option.rect);
  } else {
    selected ? OperationItemRowView::drawSelectionInRect(*painter, option.rect)
             : OperationItemRowView::drawBackgroundInRect(*painter, option.rect);
    itemCell_->draw(*painter, option.rect);
  }
  painter->restore();
}

QSize OperationsListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Asked for every row when the list lays out: it only looks at the kind.
  const bool isGroup = !index.internalPointer() && model_.rowAt(index).isGroup();
  return QSize(option.rect.width(), isGroup ? kGroupRowHeight : kItemRowHeight);
}

bool OperationsListItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) {
  // The second press of a double click arrives as its own event type and must count as a press
  // too, or it would pass through the button to the row.
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (!press && event->type() != QEvent::MouseButtonRelease) return false;
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  // The cell may have painted another row since, so it is configured again before its state is
  // read. The event type was checked above, which the cast to a mouse event relies on.
  if (mouse.button() != Qt::LeftButton || !configureCellFor(index)) return false;
  const QRect& bounds = option.rect;
  if (model_.rowAt(index).isGroup()) {
    if (!hits(OperationsGroupCellView::expandButtonRect(bounds), mouse)) return false;
    // The press is the arrow's: the row is not selected.
    if (!press) groupCell_->onExpandButtonPressed();
    return true;
  }
  if (!itemCell_->checkboxHidden() && hits(OperationItemCellView::checkboxRect(bounds), mouse)) {
    // The press is only taken; the box turns on the release. A disabled box takes the click as
    // well and does nothing with it.
    if (!press && itemCell_->checkboxEnabled()) {
      itemCell_->onCheckboxButtonPressed();
      // The cell is no widget and cannot repaint itself, so the row's rectangle is updated in the
      // viewport.
      if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) view->viewport()->update(bounds);
    }
    return true;
  }
  const QRect status = OperationItemCellView::statusButtonRect(bounds);
  if (!itemCell_->statusButtonHidden() && hits(status, mouse)) {
    if (!press) {
      const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
      // The button's rectangle is in viewport coordinates, so the viewport goes with it; a widget
      // that is no item view is passed as it is.
      itemCell_->onStatusButtonPressed(status, view ? view->viewport() : const_cast<QWidget*>(option.widget));
    }
    return true;
  }
  return false;
}

bool OperationsListItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                           const QStyleOptionViewItem& option, const QModelIndex& index) {
  const QString tip = index.data(Qt::ToolTipRole).toString();
  if (!event || event->type() != QEvent::ToolTip || !view || tip.isEmpty()) {
    return QAbstractItemDelegate::helpEvent(event, view, option, index);
  }
  // The row's rectangle bounds the tip: QToolTip hides it once the pointer leaves that area.
  QToolTip::showText(event->globalPos(), ToolTipText::wrapped(tip), view, option.rect);
  return true;
}
