#pragma once

#include <memory>

class FlashingStateLabel;
class PurgeableSpaceCleaner;
class RadialController;
class SpecialSystemItem;
class VolumeFolderProtocol;

// The diagram's purgeable-space cleaner: made at wake, told of every root,
// given the root's volume entry, and the label that shows it freeing space.
// Part of the diagram's controller, which stands for it as the cleaner's
// listener.
class PurgeableCleanerLink {
 public:
  explicit PurgeableCleanerLink(RadialController& diagram) : diagram_(diagram) {}
  PurgeableCleanerLink(const PurgeableCleanerLink&) = delete;
  PurgeableCleanerLink& operator=(const PurgeableCleanerLink&) = delete;

  void setUpPurgeableSpaceCleaner();
  void givePurgeableSpaceCleanerItsWindow();
  void startObservingPurgeableSpaceOf(VolumeFolderProtocol* root);
  const std::shared_ptr<PurgeableSpaceCleaner>& purgeableSC() const { return purgeableSC_; }

  void setFreeingUpPurgeableSpaceLabel(std::weak_ptr<FlashingStateLabel> label) { label_ = std::move(label); }
  SpecialSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const;
  void purgeableSpaceCleanerStateChanged(bool running);
  void configureFreeingUpPurgeableSpaceLabelWith(int state);

 private:
  RadialController& diagram_;
  std::shared_ptr<PurgeableSpaceCleaner> purgeableSC_;
  std::weak_ptr<FlashingStateLabel> label_;
  // The Selected list's last operation state, when no label shows it.
  int operationState_ = 0;
};
