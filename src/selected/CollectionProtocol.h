#pragma once

#include <QStringList>
#include <Qt>
#include <cstdint>

class QMimeData;

// What a drop area asks of the Selected list: which drag formats it reads,
// how it answers a drag over the area, and whether it takes a drop.
class CollectionProtocol {
 public:
  virtual ~CollectionProtocol() = default;

  virtual QStringList readablePasteboardTypes() const = 0;
  // For a drag the list can read, Qt::MoveAction when it comes from inside
  // the application and Qt::CopyAction when from elsewhere; Qt::IgnoreAction
  // for any other drag. A view sets it as the drop action, which falls back
  // to the drag's proposed action where the drag does not offer it.
  virtual Qt::DropAction dragOperation(const QMimeData& data) const = 0;
  // Answers dragOperation and lights the list for a drag it can read.
  virtual Qt::DropAction draggingEntered(const QMimeData& data) = 0;
  virtual void draggingExited() = 0;
  // True when the drop is taken. It only decides: what it takes is added
  // after the drop has returned.
  virtual bool performDragOperation(const QMimeData& data) = 0;
  // Whether a readable drag is over a drop area.
  virtual bool shouldDrawHighLite() const = 0;
  virtual int64_t getCollectedCount() const = 0;
};
