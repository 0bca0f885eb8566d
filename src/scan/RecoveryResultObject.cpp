/*
 * Steps a special entry from its start size to its end size and carries each difference into its
 * parent's total.
 */
#include "scan/RecoveryResultObject.h"

#include "scan/FolderSystemItem.h"
#include "scan/SpecialSystemItem.h"

RecoveryResultObject::RecoveryResultObject(SpecialSystemItem* item, int64_t endSize, std::function<void()> completion)
    : item_(item), endSize_(endSize), startSize_(item ? item->gettotalsize() : 0), completion_(std::move(completion)) {}

SpecialSystemItem* RecoveryResultObject::item() const { return static_cast<SpecialSystemItem*>(item_.get()); }

void RecoveryResultObject::updateSizeWith(double progress) {
  SpecialSystemItem* entry = item();
  if (!entry) return;
  const int64_t old = entry->gettotalsize();
  // From 1000 to 200 at progress 0.25 this gives 1000 - 800 * 0.25 = 800.
  const double size = static_cast<double>(startSize_) - static_cast<double>(startSize_ - endSize_) * progress;
  entry->setSize(static_cast<int64_t>(size));
  const int64_t lost = old - entry->gettotalsize();
  FolderSystemItem* parent = entry->getParent();
  if (!parent) return;
  // Growth makes lost negative, so the other branch negates it; no change passes 0.
  if (lost >= 1) {
    parent->decreaseTotalSize(lost);
  } else {
    parent->increaseTotalSize(-lost);
  }
}
