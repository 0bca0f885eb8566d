/*
 * Prepares and draws one row of an operation's list: checkbox, icon, name above parent folder,
 * size and status image. configure() reads the item into cached texts, an icon and flags, and
 * draw() paints from those alone, so a change in the item shows only after the matching update
 * method or configure() has run. A shared processing flag disables the checkbox and, through the
 * listener call, asks for a redraw.
 */
#include "selected/OperationItemCellView.h"

#include <QFile>
#include <QPainter>
#include <QWidget>

#include "appstyle/TextStyleApplierGenerator.h"
#include "foundation/Geometrics.h"
#include "lists/FileCellParts.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "lists/WorkspaceIcons.h"
#include "operations/OperationItem.h"
#include "runtime/PathBytes.h"
#include "selected/RemoveErrorPopover.h"
#include "uikit/ResourceImages.h"

namespace {

// The cell's layout within its row; the card is inset 24 from the sides.
constexpr int kCheckboxX = 40;
constexpr int kCheckboxSide = 16;
constexpr int kItemIconX = 68;
constexpr int kItemIconSide = 32;
constexpr int kItemTextX = 112;
constexpr int kStatusRight = 40;
constexpr int kStatusSide = 20;
constexpr int kItemSizeWidth = 84;
constexpr int kItemGap = 12;
constexpr int kItemLineHeight = 18;

QRect centredSquare(const QRect& bounds, int x, int side) {
  return QRect(bounds.x() + x, bounds.y() + (bounds.height() - side) / 2, side, side);
}

// Worked out from the right: in a row 600 wide at x 0 the status square starts at 540, so the size
// column runs from 444 up to 528.
QRect itemSizeRect(const QRect& bounds) {
  const int right = OperationItemCellView::statusButtonRect(bounds).left() - kItemGap;
  return QRect(right - kItemSizeWidth, bounds.center().y() - kItemLineHeight / 2, kItemSizeWidth, kItemLineHeight);
}

QRect itemLineRect(const QRect& bounds, int top) {
  const int left = bounds.x() + kItemTextX;
  // In a row 600 wide this is 444 - 12 - 112 = 320; a row too narrow for the text gets width 0
  // instead of a negative one.
  return QRect(left, top, std::max(0, itemSizeRect(bounds).left() - kItemGap - left), kItemLineHeight);
}

// Names and folders are plain text: escaped before the styler reads them.
AttributedString styledPlainText(const AttributedStringGenerator& style, const QString& text) {
  return style.convert(style.escape(text));
}

}  // namespace

// The old flag is left before the new one is joined, so a replaced flag no longer reports to this
// cell. shared_from_this() needs the cell to be owned by a shared_ptr already, so a flag cannot be
// set from a constructor.
void OperationItemCellView::setIsProcessing(std::shared_ptr<ObservableBoolean> flag) {
  if (flag != isProcessing_) {
    if (isProcessing_) isProcessing_->removeWithListener(this);
    isProcessing_ = std::move(flag);
    if (isProcessing_) isProcessing_->addWithListener(shared_from_this());
  }
  // Also runs when the flag is the same one, to pick up its present value. Before configure() has
  // given the cell an item this does nothing, and configure() makes up for it.
  updateCheckbox();
}

void OperationItemCellView::configure(std::shared_ptr<OperationDisplayItem> item, CollectionAction action) {
  item_ = std::move(item);
  if (!item_) return;
  // The three styles are built on first use and shared by all cells.
  static const auto pathStyle =
      TextStyleApplierGenerator::generator(FigmaColor::text_callout_56percents, FigmaTextStyle::style19);
  static const auto nameStyle =
      TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style18);
  static const auto sizeStyle = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents,
                                                                     FigmaTextStyle::style18, TextAlignment::right);
  icon_ = iconFor(*item_);
  pathText_ = styledPlainText(*pathStyle, QFile::decodeName(PathBytes::parentPath(item_->path())));
  nameText_ = styledPlainText(*nameStyle, item_->name());
  // A removal shows the space it frees, the other actions the item's size; either gives way to a
  // fixed text while the size is unknown.
  const uint64_t bytes = action == CollectionAction::remove ? item_->freedSize() : item_->size();
  sizeText_ = sizeStyle->convert(item_->isSizeKnown() ? Geometrics::convertToStringFromFileSize(bytes)
                                                      : VolumeContentContainerLocalizable::unknownSizeText());
  updateStatusButton();
  checkboxOn_ = item_->isSelected();
  updateCheckbox();
}

void OperationItemCellView::observableBooleanValueChanged(ObservableBoolean&) {
  updateCheckbox();
  if (needsDisplay_) needsDisplay_();
}

void OperationItemCellView::updateCheckbox() {
  if (!item_) return;
  // Without a processing flag the checkbox counts as enabled.
  checkboxEnabled_ = !isProcessing_ || !isProcessing_->value();
  checkboxHidden_ = item_->state().isSuccess();
}

// A failure is looked at first, and a success with a warning gets its own image. Any other state
// clears the image name, and the empty name is what hides the button.
void OperationItemCellView::updateStatusButton() {
  if (!item_) return;
  const OperationResult state = item_->state();
  if (state.isFailed()) {
    statusImage_ = QStringLiteral("error_state");
  } else if (state.isSuccess()) {
    statusImage_ = state.warning() ? QStringLiteral("warning_state") : QStringLiteral("success_state");
  } else {
    statusImage_.clear();
  }
  statusButtonHidden_ = statusImage_.isEmpty();
}

// The new mark is written through to the item, because configure() takes the checkbox from the
// item's selection and not from the cell.
void OperationItemCellView::onCheckboxButtonPressed() {
  if (!item_) return;
  checkboxOn_ = !checkboxOn_;
  item_->setSelected(checkboxOn_);
}

void OperationItemCellView::onStatusButtonPressed(const QRect& button, QWidget* view) { showPopover(button, view); }

void OperationItemCellView::showPopover(const QRect& button, QWidget* view) {
  if (!item_) return;
  // A press while the popover is still showing leaves it as it is instead of opening another.
  if (popover_ && popover_->isVisible()) return;
  const OperationResult state = item_->state();
  // A QPointer turns null when Qt deletes the widget, so a closed and deleted popover leaves no
  // dangling pointer here.
  QPointer<QWidget> shown;
  if (const Error* error = state.error()) {
    shown = RemoveErrorPopover::showError(*error, button, view);
  } else if (const WarningMessage* warning = state.warning()) {
    shown = RemoveErrorPopover::showWarning(warning->title, warning->message, button, view);
  } else {
    return;
  }
  popover_ = shown;
}

QRect OperationItemCellView::checkboxRect(const QRect& bounds) { return centredSquare(bounds, kCheckboxX, kCheckboxSide); }

QRect OperationItemCellView::statusButtonRect(const QRect& bounds) {
  // QRect::right() is left plus width minus 1, hence the + 1: a row 600 wide at x 0 gives 600 - 40
  // - 20 = 540.
  return QRect(bounds.right() + 1 - kStatusRight - kStatusSide, bounds.y() + (bounds.height() - kStatusSide) / 2,
               kStatusSide, kStatusSide);
}

QIcon OperationItemCellView::iconFor(const OperationDisplayItem& item) {
  // Icons are made once per kind and shared, so a long list opens quickly.
  const auto* operationItem = dynamic_cast<const OperationItem*>(&item);
  // An item of another type fails the cast and gets its icon by name, like a plain file.
  if (operationItem && operationItem->systemItem()->isDir()) return WorkspaceIcons::folderIcon();
  return WorkspaceIcons::iconForFileName(item.name());
}

void OperationItemCellView::draw(QPainter& painter, const QRect& bounds) const {
  if (!checkboxHidden_) {
    FileCellParts::drawAccessory(painter, checkboxRect(bounds), FileCellParts::Accessory::checkbox, checkboxOn_,
                                 checkboxEnabled_, QString());
  }
  icon_.paint(&painter, centredSquare(bounds, kItemIconX, kItemIconSide));
  // In a row 60 high at y 0 the middle is 29: the name fills 11 to 28 and the folder line starts
  // at 30.
  const int middle = bounds.center().y();
  FileCellParts::drawLine(painter, nameText_, itemLineRect(bounds, middle - kItemLineHeight), Qt::AlignLeft);
  // Eliding in the middle keeps both the start of the path and its last folder readable.
  FileCellParts::drawLine(painter, pathText_, itemLineRect(bounds, middle + 1), Qt::AlignLeft, Qt::ElideMiddle);
  FileCellParts::drawLine(painter, sizeText_, itemSizeRect(bounds), Qt::AlignRight);
  if (!statusButtonHidden_) ResourceImages::drawImageNamed(painter, statusImage_, statusButtonRect(bounds));
}
