#pragma once

#include <QWidget>
#include <functional>

class KelvetTextBrowser;

// The catalogue's window: the page view filling it. Closing it (the title
// bar's button or Escape) is left to its owner, which hides it.
class KelvetDialogWindow : public QWidget {
 public:
  explicit KelvetDialogWindow(QWidget* parent = nullptr);

  KelvetTextBrowser* browser() const { return browser_; }
  // Runs instead of closing.
  void setCloseRequestHandler(std::function<void()> handler) { closeRequested_ = std::move(handler); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KelvetTextBrowser* browser_ = nullptr;
  std::function<void()> closeRequested_;
};
