/*
 * Ties a queued sheet to its window and ends it once. A close request is handled by whether the
 * sheet is shown yet. Ending runs the completion first, then tells the listeners.
 */
#include "uikit/QueuedSheet.h"

#include "uikit/KeyWindowNotifications.h"
#include "uikit/TabsSheets.h"

QueuedSheet::QueuedSheet(QWidget* window) : window_(window) {}

QueuedSheet::~QueuedSheet() {
  QObject::disconnect(windowDestroyed_);
}

void QueuedSheet::watchWindow() {
  if (!window_) return;
  // Weak, so the callbacks do not keep the sheet alive; a shared_ptr must already own it here, or
  // they find nothing.
  const std::weak_ptr<QueuedSheet> weak = weak_from_this();
  observation_.observe(
      Tabs::zv_shouldBeClosedNotification,
      [weak](const Notification&) {
        const std::shared_ptr<QueuedSheet> sheet = weak.lock();
        if (!sheet || sheet->finished_) return;
        if (sheet->presented_) {
          sheet->closeRequestedWhileShown();
        } else {
          sheet->withdraw();
        }
      },
      KeyWindowNotifications::object(window_));
  windowDestroyed_ = QObject::connect(window_, &QObject::destroyed, [weak] {
    const std::shared_ptr<QueuedSheet> sheet = weak.lock();
    if (sheet && !sheet->finished_ && !sheet->presented_) sheet->withdraw();
  });
}

void QueuedSheet::finish(const std::function<void()>& callCompletion) {
  if (finished_) return;
  // Set before the completion, so a nested finish() returns at once.
  finished_ = true;
  // The completion may drop the last other owner; this share keeps the members valid to the end.
  const std::shared_ptr<QueuedSheet> keepAlive = weak_from_this().lock();
  if (callCompletion) callCompletion();
  listeners_.forEach([this](PresentableSheetListener& listener) { listener.sheetDidEnd(*this); });
  parentWindow_ = nullptr;
}
