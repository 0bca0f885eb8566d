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
  // Qt::CopyAction for a drag the list can read, Qt::IgnoreAction otherwise.
  virtual Qt::DropAction draggingEntered(const QMimeData& data) = 0;
  virtual void draggingExited() = 0;
  // True when the drop is taken. It only decides: what it takes is added
  // after the drop has returned.
  virtual bool performDragOperation(const QMimeData& data) = 0;
  // Whether a readable drag is over a drop area.
  virtual bool shouldDrawHighLite() const = 0;
  virtual int64_t getCollectedCount() const = 0;
};
