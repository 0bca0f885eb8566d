/*
 * Joins the sheet's Hide event and its destroyed signal into one callback: the first to arrive
 * goes through fire(), which detaches both.
 */
#include "uikit/SheetEndWatcher.h"

#include <QEvent>
#include <QWidget>

SheetEndWatcher::SheetEndWatcher(QWidget& sheet, Callback callback) : sheet_(&sheet), callback_(std::move(callback)) {
  sheet.installEventFilter(this);
  destroyedConnection_ = connect(&sheet, &QObject::destroyed, this, [this] { fire(true); });
}

SheetEndWatcher::~SheetEndWatcher() {
  stop();
}

void SheetEndWatcher::stop() {
  if (sheet_) sheet_->removeEventFilter(this);
  disconnect(destroyedConnection_);
  sheet_ = nullptr;
  callback_ = nullptr;
}

bool SheetEndWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched == sheet_ && sheet_->isHidden()) fire(false);
  return false;
}

void SheetEndWatcher::fire(bool destroyed) {
  // Moved out first because stop() clears the member; called last, so no member is touched after
  // it.
  Callback callback = std::move(callback_);
  stop();
  if (callback) callback(destroyed);
}
