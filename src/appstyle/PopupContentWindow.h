#pragma once

#include "uikit/WindowWithCustomControlsCanBecomeKeyWindow.h"

#include <QPointer>
#include <functional>

class AttributedTextField;
class PopupWindowMainView;
class QTextEdit;

// A window in the look of the application's own small windows: the dark
// rounded background with its header band, the window's own close button, a
// title in the middle of the band and one content view below it. Escape
// closes it as the close button does. A close handler, when set, runs before
// the window closes (its owner hears of every way of closing); the close
// still goes through, so the application quits when this was its last
// window.
class PopupContentWindow : public WindowWithCustomControlsCanBecomeKeyWindow {
  Q_OBJECT

 public:
  explicit PopupContentWindow(const QSize& size, QWidget* parent = nullptr);

  // The title in the header band, which is also the window's title.
  void setTitle(const QString& title);
  // Shows `content` below the header, inside the window's margins; the
  // window takes it over.
  void setBody(QWidget* content);
  QWidget* body() const { return body_; }
  AttributedTextField* headerTitle() const { return headerTitle_; }
  PopupWindowMainView* background() const { return background_; }
  void setCloseRequestHandler(std::function<void()> handler) { closeRequested_ = std::move(handler); }

  // Gives a rich text view the look of these windows: no frame, no
  // background of its own, the thin scroller, the design's text font and
  // colours, and the link colour for links; `styleSheet` is laid over the document's default
  // one for what the view's own markup adds.
  static void styleTextView(QTextEdit& view, const QString& styleSheet = {});

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  PopupWindowMainView* background_ = nullptr;
  AttributedTextField* headerTitle_ = nullptr;
  QPointer<QWidget> body_;
  std::function<void()> closeRequested_;
};
