#pragma once

#include "uikit/ModalResponse.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

// Plain sheets attached to a window: the window shows one sheet at a time,
// centred inside it; sheets begun while one is attached wait in order. A
// sheet ends with a response code, handed to its handler; a sheet closed,
// hidden or destroyed by any other means ends with a cancel, and so do the
// sheets of a window that is destroyed.
namespace AttachedSheets {

using Handler = std::function<void(NSModalResponse)>;

void beginSheet(QWidget& parent, QWidget& sheet, Handler handler);
// Ends `sheet` (shown or waiting) with `code`; nothing when it is not a
// sheet of `parent`.
void endSheet(QWidget& parent, QWidget& sheet, NSModalResponse code = ModalResponse::stop);

// The sheet shown on `parent`; null when none.
QWidget* attachedSheet(const QWidget& parent);
// The shown sheet, then the waiting ones.
QList<QWidget*> sheets(const QWidget& parent);
// The window `sheet` is shown on; null while it waits or is no sheet.
QWidget* sheetParent(const QWidget& sheet);

// A window with a title band of its own lets its sheets hang from the band's
// lower edge: they are placed `offset` pixels below its top, still centred
// across. No offset (the default) centres them both ways.
void setSheetTopOffset(QWidget& parent, std::optional<int> offset);
std::optional<int> sheetTopOffset(const QWidget& parent);
// Where a sheet of `sheetSize` goes inside `parent`, by the rule above; every
// kind of sheet is placed by it.
QPoint sheetOrigin(const QWidget& parent, const QSize& sheetSize);

}  // namespace AttachedSheets
