#pragma once

#include "uikit/ModalResponse.h"

#include <functional>

class QFileDialog;
class QWidget;

// File dialogs as sheets.
namespace ZVCocoaPackage {

// Queues `panel` on `parent`'s sheet queue; `handler` receives OK when the
// user accepted it and cancel otherwise.
void zv_beginSheetModalForWindow(QFileDialog& panel, QWidget& parent, std::function<void(NSModalResponse)> handler);
// Opens `panel` at once, modal to `parent`'s window.
void baseBeginCustomSheetModalFor(QFileDialog& panel, QWidget& parent, std::function<void(NSModalResponse)> handler);

}  // namespace ZVCocoaPackage
