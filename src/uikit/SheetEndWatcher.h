#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Tells once when a shown sheet ends by any means: it is hidden on purpose
// (hide(), close(), setVisible(false)) or destroyed. A sheet that merely
// disappears with its parent window (minimised, hidden) has not ended. On
// destruction the callback gets true and must not touch the window any more.
class SheetEndWatcher : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(bool destroyed)>;

  SheetEndWatcher(QWidget& sheet, Callback callback);
  ~SheetEndWatcher() override;

  // Stops watching; the callback is not called afterwards.
  void stop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fire(bool destroyed);

  QPointer<QWidget> sheet_;
  Callback callback_;
  QMetaObject::Connection destroyedConnection_;
};
