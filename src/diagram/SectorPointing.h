#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

class DiagramObject;
class FileSystemItem;
class HoverInfoPanel;
class RadialController;

// The item under the pointer: the pointed sector follows it, a sound marks
// a new one, and the hover panel tells what it is. Part of the diagram's
// controller.
class SectorPointing {
 public:
  // Where the pointer is, in the view's coordinates; none when unknown.
  using PointerLocator = std::function<std::optional<QPointF>()>;

  explicit SectorPointing(RadialController& diagram) : diagram_(diagram) {}
  SectorPointing(const SectorPointing&) = delete;
  SectorPointing& operator=(const SectorPointing&) = delete;

  void setPanelController(std::weak_ptr<HoverInfoPanel> panel) { panelController_ = std::move(panel); }
  void setPointerLocator(PointerLocator locator) { pointerLocator_ = std::move(locator); }

  bool OperateMousePoint(QPointF point, QRectF* drawRect);
  bool OperateMouseMoveByPoint(QPointF point, QRectF* drawRect);
  void operateMouseMoveFromRadialView(QPointF pointInView);
  static bool isItemClickable(const DiagramObject& object);
  void ShowToolTipforItem(const DiagramObject& object, QPointF screenPoint, float distance);
  FileSystemItem* getItemByFilePath(const QByteArray& path) const;
  void hidePanel();

  std::optional<QPointF> pointerLocationInView() const;
  bool liesInView(QPointF point) const;
  QPointF toScreen(QPointF pointInView) const;

 private:
  void playPointingSound(const DiagramObject& object) const;
  // Unknown without a folder browser to count them.
  std::optional<int64_t> unscannedItemsCount() const;

  RadialController& diagram_;
  std::weak_ptr<HoverInfoPanel> panelController_;
  PointerLocator pointerLocator_;
};
