/*
 * Draws the rows of a folder column and handles presses and tooltips on them with one delegate
 * object, whose members hold a single row at a time. Painting, mouse handling and tooltips go
 * through configureFor before they use row state; it asks the row source for the row and refills
 * name, size, tip, accessory and selection, so those members belong to the row handled last. The
 * scanning state is different: the owner pushes it in and it stays across rows. Static rectangle
 * functions give drawing and hit testing the same geometry. Checkbox presses go to the listener,
 * info presses open a popover.
 */
#include "lists/OutlineFileCellView.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <map>

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/LinkButton.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/MessagePopoverController.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "files/FileDisplayName.h"
#include "foundation/Geometrics.h"
#include "lists/OutlineCellViewListener.h"
#include "lists/OutlineListItem.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "scan/FileSystemItem.h"
#include "uikit/ResourceImages.h"
#include "uikit/ToolTipText.h"

namespace {

// One function shared by all cells, held as a local static so that it exists from the first call
// on. It is returned by reference because setShowPreferences assigns through it.
std::function<void()>& showPreferencesFunction() {
  static std::function<void()> function;
  return function;
}

// The cell's layout within its row, left to right.
constexpr int kAccessoryX = 8;
constexpr int kAccessorySide = 16;
constexpr int kIconX = 30;
constexpr int kIconSide = 20;
constexpr int kNameX = 56;
constexpr int kSizeWidth = 64;
constexpr int kDisclosureWidth = 8;
constexpr int kDisclosureHeight = 12;
constexpr int kDisclosureRightMargin = 10;
constexpr int kGap = 8;

// Centres the box vertically with integer division: a box 16 high in a row 31 high starts (31 -
// 16) / 2 = 7 below the row's top, leaving 8 under it.
QRect centredBox(int x, const QRect& cell, int width, int height) {
  return QRect(cell.x() + x, cell.y() + (cell.height() - height) / 2, width, height);
}

// Measured from the arrow's box even for rows that show no arrow, so the sizes line up down the
// column. In a cell 300 wide at x 0 the arrow starts at 282, so the size spans 210 up to 274.
QRect sizeRect(const QRect& cell) {
  const int right = OutlineFileCellView::disclosureRect(cell).left() - kGap;
  return QRect(right - kSizeWidth, cell.y(), kSizeWidth, cell.height());
}

// The name gets what is left before the size: 210 - 8 - 56 = 146 in a cell 300 wide. Below a cell
// width of 154 the difference turns negative and is held at 0.
QRect nameRect(const QRect& cell) {
  const int left = cell.x() + kNameX;
  return QRect(left, cell.y(), std::max(0, sizeRect(cell).left() - kGap - left), cell.height());
}

// The stylers of the name and of each size colour, made once.
const std::shared_ptr<AttributedStringGenerator>& nameStyler() {
  static const auto styler =
      TextStyleApplierGenerator::generator(FigmaColor::text_caption1_92percents, FigmaTextStyle::style24);
  return styler;
}

// Fills the map on the first request for a colour. The returned reference stays valid as more
// colours are added, since std::map does not move its entries.
const std::shared_ptr<AttributedStringGenerator>& sizeStyler(FigmaColor color) {
  static std::map<FigmaColor, std::shared_ptr<AttributedStringGenerator>> stylers;
  auto& styler = stylers[color];
  if (!styler) styler = TextStyleApplierGenerator::generator(color, FigmaTextStyle::style24, TextAlignment::right);
  return styler;
}

}  // namespace

OutlineFileCellView::OutlineFileCellView(QObject* parent) : QAbstractItemDelegate(parent) {}

OutlineFileCellView::~OutlineFileCellView() = default;

void OutlineFileCellView::setShowPreferences(std::function<void()> showPreferences) {
  showPreferencesFunction() = std::move(showPreferences);
}

void OutlineFileCellView::configure(OutlineListItem* item, bool isEnabled) {
  alpha_ = isEnabled ? 1.0 : kDisabledAlpha;
  item_ = item;
  const bool hidden = item && item->isHidden();
  // Recomputed only on a change, which works because the members start out matching: not hidden
  // and fully opaque.
  if (hidden != isHiddenItem_) {
    isHiddenItem_ = hidden;
    contentsAlpha_ = hidden ? kHiddenContentsAlpha : 1.0;
  }
  icon_ = item ? item->icon() : QIcon();
  // A name is plain text: escaped, so that "<" and "&" in it are not read
  // as markup by the styler.
  const QString name = item ? item->name() : QString();
  name_ = nameStyler()->convert(MarkupTextStyler::prepareString(name));
  // A folder the scan could not read has no size to show; its tip says why,
  // on a line of its own under the name, which shows on one line as the
  // row does.
  const bool unread = item && item->systemItem() && item->systemItem()->accessDenied();
  const QString tipName = FileDisplayName::onOneLine(name);
  toolTip_ =
      unread ? tipName + QLatin1Char('\n') + VolumeContentContainerLocalizable::folderNotReadInfoMessage() : tipName;
  // Negative sizes are raised to 0 before the cast, since -1 as an unsigned 64-bit value would
  // read as about 18 quintillion bytes. The colour is chosen from the signed value, or from 0 for
  // an unread folder.
  const int64_t bytes = item ? item->size() : 0;
  const QString size =
      unread ? VolumeContentContainerLocalizable::unknownSizeText()
             : Geometrics::convertToStringFromFileSize(static_cast<quint64>(std::max<int64_t>(bytes, 0)));
  size_ = sizeStyler(sizeTextColor(unread ? 0 : bytes))->convert(MarkupTextStyler::prepareString(size));
  disclosureVisible_ = item && item->isFolder();
  updateAccessories();
}

void OutlineFileCellView::updateAccessories() {
  if (!item_) return;
  accessory_ = FileCellParts::accessoryFor(item_->selectionAvailability(), infoImage_);
  // Read back from the item each time, so a switch made by onCheckBoxBtnPressed lasts only if the
  // item's collected state has followed it by the next configure.
  checkboxOn_ = item_->isCollected();
  updateCheckboxEnabledState();
}

void OutlineFileCellView::updateSelectionState(bool rowSelected) { isSelected_ = rowSelected; }

QString OutlineFileCellView::disclosureImage() const {
  return isSelected_ ? QStringLiteral("arrow_disclosure_active") : QStringLiteral("arrow_disclosure");
}

// Changes only the cell's own flags; the owner has to redraw the rows for the new state to show.
void OutlineFileCellView::setScanningState(ScanningStateObserverState state) {
  if (state == scanningState_) return;
  scanningState_ = state;
  updateCheckboxEnabledState();
}

void OutlineFileCellView::updateCheckboxEnabledState() {
  checkboxEnabled_ = scanningState_ != ScanningStateObserverState::scanningSelectedRoot;
}

void OutlineFileCellView::onCheckBoxBtnPressed() {
  // Switched before the call, so the listener gets the new value: a box that was off is reported
  // as true.
  checkboxOn_ = !checkboxOn_;
  if (listener_) listener_->outlineCellView(*this, checkboxOn_);
}

void OutlineFileCellView::onInfoBtnPressed(const QRect& globalButtonRect, const QRect& bounds) {
  if (!item_) return;
  FileCellParts::showLockExplanation(item_->selectionAvailability(), showPreferencesFunction(), globalButtonRect,
                                     bounds, infoButtonPopoverController_);
}

QRect OutlineFileCellView::accessoryRect(const QRect& cell) {
  return centredBox(kAccessoryX, cell, kAccessorySide, kAccessorySide);
}

QRect OutlineFileCellView::disclosureRect(const QRect& cell) {
  return centredBox(cell.width() - kDisclosureRightMargin - kDisclosureWidth, cell, kDisclosureWidth,
                    kDisclosureHeight);
}

// The accessory is tested first and so wins where the enlarged areas overlap in a narrow cell.
// Part::checkbox stands for the accessory's area whatever it holds; editorEvent looks at
// accessory_ to tell a checkbox from an info button. In a row 31 high at the origin that area
// covers x 4 to 27 and y 3 to 26.
OutlineFileCellView::Part OutlineFileCellView::partAt(const QRect& cell, const QPoint& point) {
  // The accessory takes presses a little around its box.
  if (accessoryRect(cell).adjusted(-4, -4, 4, 4).contains(point)) return Part::checkbox;
  if (disclosureRect(cell).adjusted(-4, -8, 4, 8).contains(point)) return Part::disclosure;
  return Part::none;
}

void OutlineFileCellView::configureFor(const QModelIndex& index, const QStyleOptionViewItem& option) {
  // Without a row source the default Row applies: no item, and enabled.
  const Row row = rowSource_ ? rowSource_(index) : Row();
  configure(row.item, row.isEnabled);
  updateSelectionState(option.state.testFlag(QStyle::State_Selected));
}

void OutlineFileCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  // Drawing fills the cell the way a list refills a reused cell view.
  auto* self = const_cast<OutlineFileCellView*>(this);
  self->configureFor(index, option);
  painter->save();
  // Opacities multiply: the name of a hidden item in a disabled row is drawn at 0.44 * 0.55 =
  // 0.242 of the painter's opacity.
  painter->setOpacity(painter->opacity() * alpha_);
  drawContents(*painter, option.rect);
  painter->restore();
}

void OutlineFileCellView::drawContents(QPainter& painter, const QRect& cell) const {
  FileCellParts::drawAccessory(painter, accessoryRect(cell), accessory_, checkboxOn_, checkboxEnabled_, infoImage_);
  // Only icon, name and size fade for a hidden item; the accessory before and the arrow after keep
  // the row's own opacity.
  painter.save();
  painter.setOpacity(painter.opacity() * contentsAlpha_);
  icon_.paint(&painter, centredBox(kIconX, cell, kIconSide, kIconSide));
  FileCellParts::drawLine(painter, name_, nameRect(cell), Qt::AlignLeft);
  FileCellParts::drawLine(painter, size_, sizeRect(cell), Qt::AlignRight);
  painter.restore();
  if (disclosureVisible_) ResourceImages::drawImageNamed(painter, disclosureImage(), disclosureRect(cell));
}

QSize OutlineFileCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kRowHeight);
}

bool OutlineFileCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (!press && event->type() != QEvent::MouseButtonRelease) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  if (partAt(option.rect, mouse->position().toPoint()) != Part::checkbox) return false;
  // Needed before accessory_ is read, as the cell may still hold another row.
  configureFor(index, option);
  if (accessory_ == Accessory::none) return false;
  // The press is the accessory's: the row is neither selected nor opened.
  if (press) return true;
  if (accessory_ == Accessory::checkbox) {
    // The switch happens on release. A disabled checkbox does nothing, yet the release still
    // counts as handled.
    if (checkboxEnabled_) onCheckBoxBtnPressed();
  } else if (option.widget) {
    QRect bounds;
    const QRect button = FileCellParts::globalRect(option, accessoryRect(option.rect), &bounds);
    onInfoBtnPressed(button, bounds);
  }
  return true;
}

bool OutlineFileCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !view) return false;
  configureFor(index, option);
  // The tip shows over the name only, and toolTip_ is this row's because configureFor ran first.
  if (!nameRect(option.rect).contains(event->pos()) || toolTip_.isEmpty()) return false;
  QToolTip::showText(event->globalPos(), ToolTipText::plain(toolTip_, *view), view);
  return true;
}
