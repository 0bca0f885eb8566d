/*
 * Shows file dialogs as sheets, either queued through the shared sheet manager or opened at once
 * with a handler that hears a single answer.
 */
#include "uikit/ZVCocoaPackageSheets.h"

#include "uikit/OpenPanelPresentableSheet.h"
#include "uikit/PresentableSheetFactory.h"
#include "uikit/SheetsManager.h"

#include <QFileDialog>
#include <QWindow>
#include <memory>

namespace ZVCocoaPackage {

void zv_beginSheetModalForWindow(QFileDialog& panel, QWidget& parent, std::function<void(NSModalResponse)> handler) {
  SheetsManager::shared()->enqueue(
      PresentableSheetFactory::makeSheet(std::make_shared<OpenPanelPresentableSheet>(panel), std::move(handler)),
      parent);
}

// The handler hears once: when the dialog finishes, or when it is destroyed
// before that.
void baseBeginCustomSheetModalFor(QFileDialog& panel, QWidget& parent, std::function<void(NSModalResponse)> handler) {
  // Shared by both connections below, so the signal that comes first takes the handler and the
  // other finds it empty.
  auto pending = std::make_shared<std::function<void(NSModalResponse)>>(std::move(handler));
  auto answer = [pending](NSModalResponse response) {
    // Taken out before the call, so a handler that destroys the panel is not run again.
    const std::function<void(NSModalResponse)> handler = std::move(*pending);
    *pending = nullptr;
    if (handler) handler(response);
  };
  QObject::connect(
      &panel, &QDialog::finished, &panel,
      [answer](int result) { answer(result == QDialog::Accepted ? ModalResponse::OK : ModalResponse::cancel); },
      Qt::SingleShotConnection);
  QObject::connect(&panel, &QObject::destroyed, [answer] { answer(ModalResponse::cancel); });
  panel.setWindowModality(Qt::WindowModal);
  if (!panel.parentWidget()) {
    // winId() makes the native window exist; before that windowHandle() may be null.
    panel.winId();
    if (QWidget* window = parent.window(); window && window->windowHandle()) {
      panel.windowHandle()->setTransientParent(window->windowHandle());
    }
  }
  panel.open();
}

}  // namespace ZVCocoaPackage
