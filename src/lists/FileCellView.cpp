/*
 * Paints the rows of a file list and handles their clicks and tool tips with one reused cell.
 * Painting, clicks and tool tips each start with configureFor, which fetches the row's item and
 * refills the members, since these may still describe another row. The accessory and icon are
 * drawn directly, while the text lines come from pixmaps kept in two generations. prepareRow fills
 * that store ahead of painting. A checkbox click goes to the listener, and an info button click
 * opens a popover.
 */
#include "lists/FileCellView.h"

#include <QAbstractItemView>
#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include "appstyle/FigmaTextStyle.h"
#include "appstyle/LinkButton.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/MessagePopoverController.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "files/FileDisplayName.h"
#include "foundation/Geometrics.h"
#include "lists/FileCellViewListener.h"
#include "lists/ListsServices.h"
#include "lists/ReusableIconsStorage.h"
#include "lists/ZVPreviewItem.h"
#include "operations/FileSystemItemSelection.h"
#include "runtime/PathBytes.h"
#include "scan/FileSystemItem.h"
#include "uikit/ToolTipText.h"

namespace {

// The cell's layout within its 43-pixel row: the accessory and the icon
// centred, the name and size on the upper line, the folder on the lower.
constexpr int kAccessoryX = 8;
constexpr int kAccessorySide = 16;
constexpr int kIconX = 30;
constexpr int kIconSide = 32;
constexpr int kTextX = 70;
constexpr int kSizeWidth = 72;
constexpr int kRightMargin = 10;
constexpr int kGap = 8;
// The upper line covers 4 to 21 and the lower one starts at 22, so they never overlap and end at
// 40 within the 43-pixel row.
constexpr int kUpperLineTop = 4;
constexpr int kLineHeight = 18;
constexpr int kLowerLineTop = 22;

// In a 43-pixel row a 16-pixel box starts 13 pixels down and a 32-pixel one 5.
QRect centredBox(int x, const QRect& cell, int side) {
  return QRect(cell.x() + x, cell.y() + (cell.height() - side) / 2, side, side);
}

// Measured from the right edge: in a cell 300 wide at x 0, right() is 299, so the size starts at
// 217.
QRect sizeRect(const QRect& cell) {
  return QRect(cell.right() - kRightMargin - kSizeWidth, cell.y() + kUpperLineTop, kSizeWidth, kLineHeight);
}

QRect nameRect(const QRect& cell) {
  const int left = cell.x() + kTextX;
  // In the same 300-pixel cell the name gets 217 - 8 - 70 = 139 pixels. A cell too narrow for both
  // gives a width of 0, not a negative one.
  return QRect(left, cell.y() + kUpperLineTop, std::max(0, sizeRect(cell).left() - kGap - left), kLineHeight);
}

QRect pathRect(const QRect& cell) {
  const int left = cell.x() + kTextX;
  return QRect(left, cell.y() + kLowerLineTop, std::max(0, cell.right() - kRightMargin - left), kLineHeight);
}

}  // namespace

FileCellView::FileCellView(QObject* parent) : QAbstractItemDelegate(parent) {}

FileCellView::~FileCellView() = default;

// Replaces what the former row left behind; a null item gives an empty name, no icon, no path and
// no accessory. item_ must be set first, because configurePath and configureAccessory read it.
void FileCellView::configureWithItem(FileSystemItem* item, bool isScanning) {
  item_ = item;
  const bool hidden = item && item->isTopHiddenFlag();
  if (hidden != isHiddenItem_) {
    isHiddenItem_ = hidden;
    contentsAlpha_ = hidden ? kHiddenContentsAlpha : 1.0;
  }
  icon_ = item ? ReusableIconsStorage::shared().icon(*item) : QIcon();
  const QString name = item ? ZVPreviewItem::displayNameAccordingToStorageType(*item) : QString();
  nameToolTip_ = FileDisplayName::onOneLine(name);
  name_ = nameText(name);
  const int64_t bytes = item ? item->gettotalsize() : 0;
  sizeColor_ = sizeTextColor(bytes);
  size_ = sizeText(bytes);
  // While a scan runs the checkbox is drawn dimmed and does not toggle.
  checkboxEnabled_ = !isScanning;
  checkboxOn_ = item && item->isCollected();
  configurePath();
  configureAccessory();
}

void FileCellView::configurePath() {
  const QByteArray fullPath = item_ ? item_->getFullPath() : QByteArray();
  pathVisible_ = !fullPath.isEmpty();
  if (!pathVisible_) {
    path_ = {};
    pathToolTip_.clear();
    return;
  }
  // The tool tip holds the full path, whereas the drawn line holds only the parent folder's.
  pathToolTip_ = FileDisplayName::onOneLine(QFile::decodeName(fullPath));
  path_ = pathText(fullPath);
}

AttributedString FileCellView::nameText(const QString& displayName) {
  // A name is plain text: escaped, so that "<" and "&" in it are not read
  // as markup by the styler.
  return TextStyleApplierGenerator::generator(FigmaColor::text_caption1_92percents, FigmaTextStyle::style24)
      ->convert(MarkupTextStyler::prepareString(displayName));
}

AttributedString FileCellView::sizeText(int64_t bytes) {
  // A negative size counts as 0: cast to unsigned, -1 would show as about 18 quintillion bytes.
  return TextStyleApplierGenerator::generator(sizeTextColor(bytes), FigmaTextStyle::style24, TextAlignment::right)
      ->convert(Geometrics::convertToStringFromFileSize(static_cast<quint64>(std::max<int64_t>(bytes, 0))));
}

AttributedString FileCellView::pathText(const QByteArray& fullPath) {
  // Static, so the style is built once and shared by every cell.
  static const auto pathStyle =
      TextStyleApplierGenerator::generator(FigmaColor::text_callout_56percents, FigmaTextStyle::style22);
  return pathStyle->convert(MarkupTextStyler::prepareString(QFile::decodeName(PathBytes::parentPath(fullPath))));
}

// Draws a row's text into the pixmap store before it is painted. It overwrites the text members
// but not item_, so the cell is a mixture of rows until the next configureFor. The texts must be
// built as configureWithItem builds them, or the key made in paint will not find this pixmap.
void FileCellView::prepareRow(FileSystemItem& item, const QStyleOptionViewItem& option, const QWidget& surface) {
  name_ = nameText(ZVPreviewItem::displayNameAccordingToStorageType(item));
  size_ = sizeText(item.gettotalsize());
  const QByteArray fullPath = item.getFullPath();
  pathVisible_ = !fullPath.isEmpty();
  path_ = pathVisible_ ? pathText(fullPath) : AttributedString();
  linesPixmap(option, surface.devicePixelRatioF(), surface.font());
}

void FileCellView::configureAccessory() {
  if (!item_) {
    infoImage_.clear();
    accessory_ = Accessory::none;
    return;
  }
  // The verdict is asked for at every refill, so a change in the selection shows at the next
  // paint.
  accessory_ = FileCellParts::accessoryFor(FileSystemItemSelection::selectionAvailability(*item_), infoImage_);
}

void FileCellView::onCheckBoxBtnPressed(bool checked) {
  // Stored before the listener is called, so a listener that looks at the cell finds the new
  // state.
  checkboxOn_ = checked;
  if (listener_) listener_->fileCellView(*this, checked);
}

void FileCellView::onInfoBtnPressed(const QRect& globalButtonRect, const QRect& bounds) {
  if (!item_) return;
  FileCellParts::showLockExplanation(
      FileSystemItemSelection::selectionAvailability(*item_), [] { ListsServices::shared().showPreferences(); },
      globalButtonRect, bounds, infoButtonPopoverController_);
}

QRect FileCellView::accessoryRect(const QRect& cell) { return centredBox(kAccessoryX, cell, kAccessorySide); }

void FileCellView::configureFor(const QModelIndex& index) {
  const Row row = rowSource_ ? rowSource_(index) : Row();
  row_ = index.row();
  configureWithItem(row.item, row.isScanning);
}

void FileCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Drawing fills the cell the way a list refills a reused cell view.
  const_cast<FileCellView*>(this)->configureFor(index);
  painter->save();
  drawContents(*painter, option);
  painter->restore();
}

void FileCellView::drawContents(QPainter& painter, const QStyleOptionViewItem& option) const {
  const QRect& cell = option.rect;
  FileCellParts::drawAccessory(painter, accessoryRect(cell), accessory_, checkboxOn_, checkboxEnabled_, infoImage_);
  // Set after the accessory is drawn: a hidden item's icon and texts fade, while its accessory
  // keeps its strength.
  painter.setOpacity(painter.opacity() * contentsAlpha_);
  icon_.paint(&painter, centredBox(kIconX, cell, kIconSide));
  drawLines(painter, option);
}

// Gathers what tells one row's drawn lines from another's. Only the first range's colour counts,
// as drawLine uses no other. A hidden path enters as an empty text and colour 0, so an outdated
// path_ cannot affect the match.
FileCellView::LinesKey FileCellView::linesKey(const QStyleOptionViewItem& option, qreal pixelRatio) const {
  const auto colour = [](const AttributedString& text) {
    return text.formats.isEmpty() ? QRgb(0) : text.formats.first().format.foreground().color().rgba();
  };
  return LinesKey{name_.text, size_.text,
                  pathVisible_ ? path_.text : QString(),
                  colour(name_), colour(size_),
                  pathVisible_ ? colour(path_) : QRgb(0),
                  option.rect.width(), pixelRatio,
                  option.palette.cacheKey(), option.state.testFlag(QStyle::State_Selected)};
}

// The name, size and folder lines go through a pixmap of the cell's size,
// drawn at the device's pixel ratio: shaping and drawing a long folder line's
// glyphs happen once per row, not at every refresh.
void FileCellView::drawLines(QPainter& painter, const QStyleOptionViewItem& option) const {
  const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawPixmap(option.rect.topLeft(), linesPixmap(option, pixelRatio, painter.font()));
}

const QPixmap& FileCellView::linesPixmap(const QStyleOptionViewItem& option, qreal pixelRatio,
                                         const QFont& font) const {
  LinesKey key = linesKey(option, pixelRatio);
  const auto found = linePixmaps_.constFind(key);
  if (found != linePixmaps_.constEnd()) return *found;
  const auto older = olderLinePixmaps_.find(key);
  // A row found in the older store moves back to the current one, so rows still in use survive the
  // next change of stores.
  if (older != olderLinePixmaps_.end()) return keepLinesPixmap(std::move(key), std::move(*older));
  // The pixmap has its own origin, so the layout starts from 0, 0 and the same pixmap serves the
  // row wherever it scrolls.
  const QRect cell(QPoint(0, 0), option.rect.size());
  // At ratio 2 a 300 by 43 cell gets 600 by 86 pixels. The ratio is set before the painter opens,
  // so drawing still uses the cell's 300 by 43 coordinates.
  QPixmap pixmap(cell.size() * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter lines(&pixmap);
  lines.setFont(font);
  FileCellParts::drawLine(lines, name_, nameRect(cell), Qt::AlignLeft);
  FileCellParts::drawLine(lines, size_, sizeRect(cell), Qt::AlignRight);
  if (pathVisible_) FileCellParts::drawLine(lines, path_, pathRect(cell), Qt::AlignLeft, Qt::ElideMiddle);
  // Painting must end before the pixmap is moved into the store.
  lines.end();
  return keepLinesPixmap(std::move(key), std::move(pixmap));
}

// A full store becomes the older one: the rows drawn last, ahead of a paint
// or in it, stay at hand even when the store fills halfway through them.
const QPixmap& FileCellView::keepLinesPixmap(LinesKey key, QPixmap pixmap) const {
  // Key and pixmap came by value, so clearing the stores below cannot take away a pixmap just
  // found in the older one.
  const QSize geometry = pixmap.deviceIndependentSize().toSize();
  if (geometry != keptGeometry_ || key.pixelRatio != keptPixelRatio_) {
    // A resized column or another screen: the kept lines are all stale.
    linePixmaps_.clear();
    olderLinePixmaps_.clear();
    keptGeometry_ = geometry;
    keptPixelRatio_ = key.pixelRatio;
  }
  // Each store holds at most kLinePixmapsCapacity pixmaps, so together they never exceed twice
  // that.
  if (linePixmaps_.size() >= kLinePixmapsCapacity) {
    olderLinePixmaps_ = std::move(linePixmaps_);
    linePixmaps_.clear();
  }
  // The reference points into the hash: use it before another pixmap is kept, which may move or
  // drop it.
  return *linePixmaps_.insert(std::move(key), std::move(pixmap));
}

QSize FileCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kRowHeight);
}

// Returning false leaves the event to the list, which then handles selection; true claims it for
// the accessory.
bool FileCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (!press && event->type() != QEvent::MouseButtonRelease) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  // Four pixels of slack on each side make the 16-pixel box a 24-pixel target.
  if (!accessoryRect(option.rect).adjusted(-4, -4, 4, 4).contains(mouse->position().toPoint())) return false;
  // The cell may still hold the row painted last, so it is refilled before its accessory is
  // judged.
  configureFor(index);
  if (accessory_ == Accessory::none) return false;
  // The press is the accessory's: the row is not selected.
  if (press) return true;
  if (accessory_ == Accessory::checkbox) {
    // The toggle happens on release. A disabled checkbox ignores the click but still claims it, so
    // the row is not selected by it.
    if (checkboxEnabled_) onCheckBoxBtnPressed(!checkboxOn_);
  } else if (option.widget) {
    QRect bounds;
    const QRect button = FileCellParts::globalRect(option, accessoryRect(option.rect), &bounds);
    onInfoBtnPressed(button, bounds);
  }
  return true;
}

bool FileCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !view) return false;
  configureFor(index);
  QString tip;
  // The tip shows whether or not the line was cut short. The name and folder areas do not overlap,
  // so at most one of the two tests holds.
  if (nameRect(option.rect).contains(event->pos())) tip = nameToolTip_;
  if (pathVisible_ && pathRect(option.rect).contains(event->pos())) tip = pathToolTip_;
  if (tip.isEmpty()) return false;
  QToolTip::showText(event->globalPos(), ToolTipText::plain(tip, *view), view);
  return true;
}
