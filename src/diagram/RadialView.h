#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QDrag;
class QMimeData;
class RadialController;

// The view the diagram is drawn in. It holds no diagram state: it paints
// what its controller draws and forwards the pointer to it. The rings are
// painted into a cached picture that is redrawn only when marked (scan
// ticks, animations, root changes, resizes); pointer moves repaint only the
// pointed and selected sectors over it. The rings are painted in bands on
// several cores at once.
class RadialView : public QWidget {
 public:
  explicit RadialView(QWidget* parent = nullptr);
  ~RadialView() override;

  void setController(std::shared_ptr<RadialController> controller);
  const std::shared_ptr<RadialController>& controller() const { return controller_; }

  // Whether a drag that started on the diagram may end by deleting.
  void setDragRemovable(bool removable) { dragRemovable_ = removable; }
  bool dragRemovable() const { return dragRemovable_; }
  // Inside the application only a move; outside a copy, and a move (into
  // the Trash) when the drag is removable.
  Qt::DropActions draggingSourceOperationMaskForLocal(bool local) const;
  // Drags `data` out of the view until the drop, the controller told when
  // it begins and ends. The image is the icon of the file at `path` (a
  // generic file's for none), centred on the pointer; the drag offers what
  // the mask for outside the application allows, a copy by default.
  Qt::DropAction dragFile(std::unique_ptr<QMimeData> data, const QByteArray& path);
  QPixmap dragImageForPath(const QByteArray& path) const;
  static constexpr int kDragImageSide = 32;
  // Runs the drag and answers the drop's action; QDrag::exec unless given.
  using DragRunner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions supported)>;
  void setDragRunner(DragRunner runner) { dragRunner_ = std::move(runner); }

  // Redraws the rings and everything over them.
  void setNeedsDisplay();
  // Redraws the rings for a tree that grew during a scan. When the last
  // redraw of the rings was costly, the next waits until the main thread
  // has spent three times as long on other work (the attaching of the
  // walk's nodes), so that painting a large tree never holds up its scan.
  void setNeedsDisplayGrowing();
  bool isGrowthRedrawWaiting() const { return growthRedraw_.isActive(); }
  // Milliseconds on a monotonic clock; the process's own unless given.
  using Clock = std::function<qint64()>;
  void setClock(Clock clock) { clock_ = std::move(clock); }
  // What a ring redraw may cost before growth redraws wait, in ms.
  static constexpr qint64 kCheapRingPaintMs = 8;
  // Repaints the selection over the cached rings in `rect` (everywhere when
  // empty).
  void setNeedsDisplaySelection(const QRectF& rect = {});
  // Paints what is pending now.
  void displayIfNeeded();
  // How many times the rings were painted into the cache.
  int ringPaintCount() const { return ringPaintCount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // Points at the clicked sector, then pops the diagram's context menu there.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void paintRingsIfNeeded();

  std::shared_ptr<RadialController> controller_;
  QImage ringsCache_;
  int bands_;
  bool ringsDirty_ = true;
  bool dragRemovable_ = false;
  // The left press being followed, and whether it has moved the platform's
  // drag distance yet: until then a move neither drags nor rotates.
  std::optional<QPointF> pressPoint_;
  bool pressTravelled_ = false;
  DragRunner dragRunner_;
  int ringPaintCount_ = 0;
  Clock clock_;
  QTimer growthRedraw_;
  qint64 ringPaintEnd_ = -1;
  qint64 lastRingPaintMs_ = 0;
};
