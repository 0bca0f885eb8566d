#pragma once

#include <QWidget>

// A window that may always take the keyboard and become the main window,
// also without a title bar.
class NSWindowKeyMainAcceptable : public QWidget {
  Q_OBJECT

 public:
  explicit NSWindowKeyMainAcceptable(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window)
      : QWidget(parent, flags | Qt::Window) {
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
  }

  virtual bool canBecomeKeyWindow() const { return true; }
  virtual bool canBecomeMainWindow() const { return true; }
};
