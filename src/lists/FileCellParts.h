#pragma once

#include <QRect>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>

#include "uikit/AttributedString.h"

class MessagePopoverController;
class QPainter;
class QStyleOptionViewItem;
struct SelectionAvailabilityType;

// What the lists' file cells share: the accessory left of the icon (a
// checkbox, or an info button that explains a lock), the one-line texts and
// their tool tips. Main thread only.
class FileCellParts {
 public:
  enum class Accessory {
    none,
    checkbox,
    infoButton
  };

  // The accessory for an item of availability `verdict`; `infoImage` is
  // set to the info button's image, cleared for the other accessories.
  static Accessory accessoryFor(const SelectionAvailabilityType& verdict, QString& infoImage);
  // Draws the accessory in `box`; a disabled checkbox at half opacity.
  static void drawAccessory(QPainter& painter, const QRect& box, Accessory accessory, bool checkboxOn,
                            bool checkboxEnabled, const QString& infoImage);

  // Opens the explanation of a locked verdict next to `globalButtonRect`,
  // within `bounds` (global; PopoverBounds), and keeps it in `popover`;
  // nothing for a verdict that is not locked.
  static void showLockExplanation(const SelectionAvailabilityType& verdict, std::function<void()> showPreferences,
                                  const QRect& globalButtonRect, const QRect& bounds,
                                  std::unique_ptr<MessagePopoverController>& popover);
  // `rect`, given in the coordinates of the cell's list, on the screen: the
  // global rectangle, and in `bounds` where a popover at it may stand. A
  // list's cells lie in its viewport.
  static QRect globalRect(const QStyleOptionViewItem& option, const QRect& rect, QRect* bounds);

  // Draws a styled one-line text in the font and colour of its first range,
  // elided as `elide` asks. A line break in a name shows as a space.
  static void drawLine(QPainter& painter, const AttributedString& text, const QRect& rect, Qt::Alignment alignment,
                       Qt::TextElideMode elide = Qt::ElideRight);
};
