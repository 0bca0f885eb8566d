#pragma once

#include "uikit/ModalResponse.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Sheets of a window, through the per-window sheet queue (SheetsManager):
// a sheet begun on a window that already shows one waits for its turn.
namespace Tabs {

// Posted with a sheet window as object when that window is asked to end
// but is shown as a custom sheet, or still waits in its queue.
inline const QString zv_shouldBeClosedNotification = QStringLiteral("zv_shouldBeClosedNotification");

// `sheet` as a plain sheet of `parent`; `handler` receives the code the
// sheet is ended with (zv_endSheet), or a cancel.
void zv_beginSheetCompletionHandler(QWidget& parent, QWidget& sheet, std::function<void(NSModalResponse)> handler);
// `sheet` as a custom sheet over `parent`; `completion` runs when it ended.
void zv_beginSheetCompletion(QWidget& parent, QWidget& sheet, std::function<void()> completion);
void zv_beginSheet(QWidget& parent, QWidget& sheet);

// `sheet` attached to `parent` at once, outside the queue.
void baseBeginCustomSheetModalFor(QWidget& sheet, QWidget& parent, std::function<void(NSModalResponse)> handler);

// Ends a sheet begun above; a code reaches only a handler.
void zv_endSheet(QWidget& sheet);
void zv_endSheet(QWidget& sheet, NSModalResponse returnCode);
// A plain sheet ends through its parent; any other window is asked to
// close through zv_shouldBeClosedNotification (the code is not carried).
void endSheetOrRequestClose(QWidget& sheet, std::optional<NSModalResponse> returnCode);

// The innermost sheet shown over `window`, at any depth; null when none.
QWidget* zv_topSheet(const QWidget& window);
QWidget& zv_topSheetSelfIfNoSheets(QWidget& window);
bool zv_hasAnySheet(const QWidget& window);

}  // namespace Tabs
