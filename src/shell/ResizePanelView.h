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
// widens the panel. The width stays within what the window's layout allows
// for the window's width (the maximum wins when it is the smaller) and is
// saved on every drag step, in the form that gives back the same panel in a
// window of the same size (see MainWindowLayout), so it survives whatever
// ends the application and the panel keeps its share of a window of any
// size. It draws a small handle,
// and a line along the edge while the pointer is on it or drags.
class ResizePanelView : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kWidthKey = "savePanelWidthKey";
  // The handle drawn in the middle of the view.
  static constexpr int kHandleWidth = 4;
  static constexpr int kHandleHeight = 40;

  explicit ResizePanelView(QWidget* parent = nullptr);

  // The panel whose width the view sets (stands for the width constraint).
  QWidget* constraint() const { return constraint_; }
  void setConstraint(QWidget* panel) { constraint_ = panel; }
  void setDelegate(std::weak_ptr<ResizePanelViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The least width, and the largest a window of that width allows.
  static double minimumWidth();
  static double maxWidthForWindowWidth(double windowWidth);
  // The stored width (the layout's default when absent or not a number).
  static double storedWidth();
  // The panel's width in a window of `windowWidth` for the stored width,
  // set on the panel.
  static double restoreWidthWithConstraint(QWidget* panel, double windowWidth);

  // What to store for a pane of `width` set in a window of `windowWidth`.
  static double widthToStore(double width, int windowWidth);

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
  double windowWidth_ = 0;
  double maxWidth_ = 0;
};
