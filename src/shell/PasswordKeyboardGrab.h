#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Holds the keyboard grab for a password field while the field has the
// focus. On X11 any client of the display may listen for the key events of
// another client's window; while our grab is active, the server reports keys
// to us alone, so such listeners see nothing typed into the field. The grab
// is released on every way out: the focus leaving the field, the field
// being disabled or hidden (its window closing) and the field or this
// object being destroyed. The object lives as a child of the field.
class PasswordKeyboardGrab : public QObject {
 public:
  explicit PasswordKeyboardGrab(QWidget* field);
  ~PasswordKeyboardGrab() override;

  // Whether this object holds the keyboard for its field now.
  bool holdsKeyboard() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void grab();
  void release();

  QPointer<QWidget> field_;
};
