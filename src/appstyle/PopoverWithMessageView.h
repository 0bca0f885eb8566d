#pragma once

#include <QPointer>
#include <QWidget>

// A popover's content view: Escape closes the popover, and no other key gets
// past it.
class PopoverWithMessageView : public QWidget {
  Q_OBJECT

 public:
  explicit PopoverWithMessageView(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

  QWidget* popover() const { return popover_; }
  void setPopover(QWidget* popover) { popover_ = popover; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPointer<QWidget> popover_;
};
