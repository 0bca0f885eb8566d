#include "shell/PasswordKeyboardGrab.h"

#include <QEvent>
#include <QWidget>

PasswordKeyboardGrab::PasswordKeyboardGrab(QWidget* field) : QObject(field), field_(field) {
  field->installEventFilter(this);
  if (field->hasFocus()) grab();
}

PasswordKeyboardGrab::~PasswordKeyboardGrab() { release(); }

bool PasswordKeyboardGrab::holdsKeyboard() const { return field_ && QWidget::keyboardGrabber() == field_; }

bool PasswordKeyboardGrab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        grab();
        break;
      case QEvent::FocusOut:
      case QEvent::Hide:
        release();
        break;
      case QEvent::EnabledChange:
        if (!field_->isEnabled()) release();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void PasswordKeyboardGrab::grab() {
  // Only a field that can be typed into takes the keyboard from the rest of
  // the display.
  if (field_ && field_->isVisible() && field_->isEnabled() && field_->hasFocus()) field_->grabKeyboard();
}

void PasswordKeyboardGrab::release() {
  // Another widget's grab is not ours to end.
  if (holdsKeyboard()) field_->releaseKeyboard();
}
