#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class ResizePanelView;

// Told when the user starts and ends resizing the side panel. Held weakly.
class ResizePanelViewDelegate {
 public:
  virtual ~ResizePanelViewDelegate() = default;
  virtual void resizePanelViewWillResize(ResizePanelView* view) = 0;
  virtual void resizePanelViewDidResize(ResizePanelView* view) = 0;
};

// The thin splitter on the side panel's left edge: dragging it to the left
// widens the panel. The width stays between 311 and the window's width less
// 712 (the maximum wins when it is the smaller) and is saved on every drag
// step, so it survives whatever ends the application. It draws a small
// handle, and a line along the edge while the pointer is on it or drags.
class ResizePanelView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kMinimumWidth = 311.0;
  static constexpr double kWindowReserve = 712.0;  // 400 for the diagram, 312 for the sidebar
  static constexpr const char* kWidthKey = "savePanelWidthKey";
  // The handle drawn in the middle of the view.
  static constexpr int kHandleWidth = 4;
  static constexpr int kHandleHeight = 40;

  explicit ResizePanelView(QWidget* parent = nullptr);

  // The panel whose width the view sets (stands for the width constraint).
  QWidget* constraint() const { return constraint_; }
  void setConstraint(QWidget* panel) { constraint_ = panel; }
  void setDelegate(std::weak_ptr<ResizePanelViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The largest width a window of that width allows.
  static double maxWidthForWindowWidth(double windowWidth);
  // The stored width (311 when absent or not a number), kept within the
  // range a window of `windowWidth` allows (no maximum while it is 0), set
  // on the panel.
  static double restoreWidthWithConstraint(QWidget* panel, double windowWidth);

  // The drag, in window coordinates.
  void beginResize(double windowX, double windowWidth);
  void dragTo(double windowX);
  void endResize();

  const std::optional<double>& startPoint() const { return startPoint_; }
  const std::optional<double>& initialWidth() const { return initialWidth_; }
  double maxWidth() const { return maxWidth_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool hovered_ = false;
  bool dragging_ = false;
  QPointer<QWidget> constraint_;
  std::weak_ptr<ResizePanelViewDelegate> delegate_;
  std::optional<double> startPoint_;
  std::optional<double> initialWidth_;
  double maxWidth_ = kMinimumWidth;
};
