#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>

// The small panel beside the pointed sector with the item's name, size and
// date. Texts that are null are absent; the full path is the tree's bytes,
// so that a name that is not UTF-8 still finds its date.
class HoverInfoPanel {
 public:
  virtual ~HoverInfoPanel() = default;
  // Fills the panel and shows it. A note (why the size is what it is) is
  // shown whole, below the name.
  virtual void setPathText(const QString& text, const QString& size, const QByteArray& fullPath,
                           const QString& sizeCaption, const QString& note) = 0;
  // Places the panel's arrow at a screen point, `distance` away from it.
  virtual void setFrameTopLeftPoint(QPointF screenPoint, float distance) = 0;
  virtual void showPanel() = 0;
  virtual void hidePanel() = 0;
};
