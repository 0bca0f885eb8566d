#pragma once

#include "foundation/ArrayRef.h"
#include "uikit/PresentableSheet.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>

// One first-in, first-out queue of sheets per parent window: the first
// entry is on screen, the others wait. When it ends the next one is shown
// on the same parent. A queue belongs to its parent object: it goes when it
// is empty, and when the parent is destroyed, every sheet still in it ends
// with a cancel, the shown one first.
class SheetsManager : public PresentableSheetListener, public std::enable_shared_from_this<SheetsManager> {
 public:
  using Queue = ArrayRef<std::shared_ptr<PresentableSheet>>;

  static const std::shared_ptr<SheetsManager>& shared();
  ~SheetsManager() override;

  // Appends `sheet` to `parent`'s queue and shows it when it is alone there.
  void enqueue(std::shared_ptr<PresentableSheet> sheet, QWidget& parent);
  // The queue of `parent`; null when it has none.
  std::shared_ptr<Queue> queue(const QWidget& parent) const;

  // A sheet of a queue ended: the shown one makes room for the next, a
  // waiting one just leaves.
  void sheetDidEnd(PresentableSheet& sheet) override;

 private:
  struct Record {
    QPointer<QWidget> parent;
    std::shared_ptr<Queue> queue;
    QMetaObject::Connection parentDestroyed;
  };

  std::shared_ptr<Queue> queueFor(QWidget& parent);
  void dropQueue(const QObject* key);
  void parentDestroyed(const QObject* key);

  std::map<const QObject*, Record> sheetsToBePresented_;
  std::set<const QObject*> parentsGoingAway_;
};
