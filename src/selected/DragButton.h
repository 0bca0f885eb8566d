#pragma once

#include <QPushButton>
#include <functional>

class QDrag;
class QMimeData;

// A button the user drags from. Its owner sets what runs on a drag start,
// a click, a drop outside the application that moves the items away (a
// file manager's trash takes them so) and a drag released over nothing
// outside the button's parent. The owner starts the drag itself on the drag
// callback, with runDrag().
class DragButton : public QPushButton {
  Q_OBJECT

 public:
  using EventCallback = std::function<void(QMouseEvent& event)>;
  using ButtonCallback = std::function<void(DragButton& button)>;

  explicit DragButton(QWidget* parent = nullptr);

  void setSelDrag(EventCallback callback) { m_selOnDrag_ = std::move(callback); }
  void setSelDelete(ButtonCallback callback) { m_selOnDelete_ = std::move(callback); }
  void setSelDraggedNone(ButtonCallback callback) { m_selOnDraggedNone_ = std::move(callback); }
  void setSelClick(ButtonCallback callback) { m_selOnClick_ = std::move(callback); }
  bool wasDragging() const { return m_bWasDragging_; }

  // No action for a drop inside the application, a move for one outside it.
  static Qt::DropActions draggingSourceOperationMask(bool local);
  // Runs a drag of `data` with the button as its source, then reports how
  // it ended.
  void runDrag(QMimeData* data);
  // How a drag from the button ended: `operation` is the action the target
  // took, `insideApplication` whether the target is one of ours, and
  // `endedAt` where the drag was released, in global coordinates.
  void draggedImageEnded(QPoint endedAt, Qt::DropAction operation, bool insideApplication);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  EventCallback m_selOnDrag_;
  ButtonCallback m_selOnDelete_;
  ButtonCallback m_selOnDraggedNone_;
  ButtonCallback m_selOnClick_;
  bool m_bWasDragging_ = false;
};
