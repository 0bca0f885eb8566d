/*
 * Chooses, draws and explains the accessory of a file cell, and draws its styled one-line texts. A
 * verdict first becomes an accessory and an image name, which the cell keeps and hands back for
 * drawing; a click on an info button turns the verdict into a popover placed by globalRect. The
 * class itself keeps no state: the popover belongs to the caller, and laid-out text to the shared
 * ElidedLineCache.
 */
#include "lists/FileCellParts.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTextCharFormat>

#include "appstyle/FigmaColor.h"
#include "appstyle/MessagePopoverController.h"
#include "files/FileDisplayName.h"
#include "lists/ElidedLineCache.h"
#include "lists/LockExplanation.h"
#include "operations/SelectionAvailabilityType.h"
#include "uikit/PopoverBounds.h"
#include "uikit/ResourceImages.h"

FileCellParts::Accessory FileCellParts::accessoryFor(const SelectionAvailabilityType& verdict, QString& infoImage) {
  using Kind = SelectionLockReason::Kind;
  // Cleared first, so that a reused cell keeps no image from its former row when the new verdict
  // is not locked.
  infoImage.clear();
  switch (verdict.kind) {
    case SelectionAvailabilityType::Kind::notAvailable:
      return Accessory::none;
    case SelectionAvailabilityType::Kind::available:
      return Accessory::checkbox;
    case SelectionAvailabilityType::Kind::locked:
      switch (verdict.reason.kind) {
        case Kind::isHidden:
        case Kind::isTopHidden:
          infoImage = QStringLiteral("box_empty_background");
          break;
        case Kind::topSelected:
          infoImage = QStringLiteral("parent_selected_icon");
          break;
        case Kind::isSystem:
        case Kind::specialSystemItem:
        case Kind::isCloudStored:
          infoImage = QStringLiteral("btn_info");
          break;
      }
      return Accessory::infoButton;
  }
  return Accessory::none;
}

void FileCellParts::drawAccessory(QPainter& painter, const QRect& box, Accessory accessory, bool checkboxOn,
                                  bool checkboxEnabled, const QString& infoImage) {
  if (accessory == Accessory::infoButton) {
    ResourceImages::drawImageNamed(painter, infoImage, box);
    return;
  }
  if (accessory != Accessory::checkbox) return;
  painter.save();
  // Multiplied into the painter's opacity instead of replacing it: a painter already at 0.5 draws
  // a disabled box at 0.25.
  if (!checkboxEnabled) painter.setOpacity(painter.opacity() * 0.5);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(nsColor(FigmaColor::text_caption1_92percents), 1));
  painter.setBrush(checkboxOn ? nsColor(FigmaColor::blue_link) : QColor(Qt::transparent));
  painter.drawRoundedRect(QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
  if (checkboxOn) {
    painter.setPen(QPen(Qt::white, 1.6));
    const QPointF origin = QRectF(box).topLeft();
    // The tick's points are fixed offsets that suit a 16-pixel box; they do not scale with another
    // size.
    painter.drawPolyline(QPolygonF({origin + QPointF(4.5, 8.5), origin + QPointF(7, 11), origin + QPointF(11.5, 5.5)}));
  }
  painter.restore();
}

void FileCellParts::showLockExplanation(const SelectionAvailabilityType& verdict,
                                        std::function<void()> showPreferences, const QRect& globalButtonRect,
                                        const QRect& bounds, std::unique_ptr<MessagePopoverController>& popover) {
  const std::optional<LockExplanation> explanation = LockExplanation::make(verdict, std::move(showPreferences));
  // Without an explanation the caller's popover is left as it is; otherwise the assignment below
  // destroys the one shown before.
  if (!explanation) return;
  popover = explanation->info() ? MessagePopoverController::createPopoverWithInfo(&*explanation->info())
                                : MessagePopoverController::createPopoverWithMessage(explanation->message());
  if (popover) popover->showRelativeTo(globalButtonRect, bounds);
}

// Needs a widget in the option, since the surface is dereferenced. For an item view the cell's
// coordinates count from the viewport, so mapping from the view itself would be off by its frame
// and headers.
QRect FileCellParts::globalRect(const QStyleOptionViewItem& option, const QRect& rect, QRect* bounds) {
  const auto* list = qobject_cast<const QAbstractItemView*>(option.widget);
  const QWidget* surface = list ? list->viewport() : option.widget;
  if (bounds) *bounds = PopoverBounds::of(*surface);
  return QRect(surface->mapToGlobal(rect.topLeft()), rect.size());
}

namespace {

// The result refers into the text, which must outlive it, or to a static empty format when the
// text has no ranges.
const QTextCharFormat& firstFormat(const AttributedString& text) {
  static const QTextCharFormat none;
  return text.formats.isEmpty() ? none : text.formats.first().format;
}

bool hasOwnFont(const QTextCharFormat& format) {
  return format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontPixelSize);
}

// A line break in a name shows as a space.
QString shownLine(const AttributedString& text) { return FileDisplayName::onOneLine(text.text); }

}  // namespace

void FileCellParts::drawLine(QPainter& painter, const AttributedString& text, const QRect& rect,
                             Qt::Alignment alignment, Qt::TextElideMode elide) {
  const QTextCharFormat& format = firstFormat(text);
  // A format without a font of its own would answer a default one, so the painter's font is kept
  // then. Font and pen stay set afterwards: a later text without its own is drawn in them, unless
  // the caller restores the painter.
  if (hasOwnFont(format)) painter.setFont(format.font());
  if (format.hasProperty(QTextFormat::ForegroundBrush)) painter.setPen(format.foreground().color());
  ElidedLineCache::shared().draw(painter, shownLine(text), rect, alignment, elide);
}
