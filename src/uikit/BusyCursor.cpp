/*
 * Shows the application's busy cursor for as long as the object lives or until end.
 */
#include "uikit/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

std::shared_ptr<BusyCursor> BusyCursor::show() { return std::shared_ptr<BusyCursor>(new BusyCursor); }

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }

BusyCursor::~BusyCursor() { end(); }

void BusyCursor::end() {
  // Override cursors stack, so a second restore would pop someone else's.
  if (!shown_) return;
  shown_ = false;
  QGuiApplication::restoreOverrideCursor();
}
