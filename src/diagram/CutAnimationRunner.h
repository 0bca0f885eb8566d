#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

#include "scan/CopiedFileItem.h"
#include "scan/ItemRef.h"

class FileSystemItem;
class RadialController;
class RecoveryResultObject;

// The tree's changes after file operations, and the one-second animation
// that shows them: removed items shrink to nothing, created ones grow to
// their size, and the totals of their ancestors follow frame by frame. Part
// of the diagram's controller, which it reads and redraws.
class CutAnimationRunner {
 public:
  using Clock = std::function<double()>;
  using FrameSleep = std::function<void(double seconds)>;

  explicit CutAnimationRunner(RadialController& diagram) : diagram_(diagram) {}
  CutAnimationRunner(const CutAnimationRunner&) = delete;
  CutAnimationRunner& operator=(const CutAnimationRunner&) = delete;

  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths);
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder);
  void startCutAnimation();
  void updateCutAnimationValue(float value);
  void stopCutAnimation();
  // Keeps the result and shows the entry's change with the animation.
  void showRecovery(std::shared_ptr<RecoveryResultObject> result);

  const std::vector<ItemRef>& removingItems() const { return removingItems_; }
  const std::vector<ItemRef>& addingItems() const { return addingItems_; }
  const std::shared_ptr<RecoveryResultObject>& recoveryResultObject() const { return recoveryResultObject_; }
  void setTiming(Clock clock, FrameSleep sleep) {
    clock_ = std::move(clock);
    sleep_ = std::move(sleep);
  }

 private:
  void climbOutOfRemovedFolders(const QList<QByteArray>& removedPaths, const FileSystemItem* top);
  void forgetSectorsCutAway();
  void dropItemsCutTwice();

  RadialController& diagram_;
  std::vector<ItemRef> removingItems_;
  std::vector<ItemRef> addingItems_;
  std::shared_ptr<RecoveryResultObject> recoveryResultObject_;
  Clock clock_;
  FrameSleep sleep_;
};
