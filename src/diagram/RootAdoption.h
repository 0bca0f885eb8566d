#pragma once

#include <QByteArray>
#include <memory>

class RadialController;
class VolumeFolderProtocol;

// Adopting a root: the diagram's fields derived from it (total size, the
// free-space sector, the ring count), the per-root state saved, the right
// pane and its lists following it, and the marks and pointing started
// afresh. Part of the diagram's controller.
class RootAdoption {
 public:
  explicit RootAdoption(RadialController& diagram) : diagram_(diagram) {}
  RootAdoption(const RootAdoption&) = delete;
  RootAdoption& operator=(const RootAdoption&) = delete;

  void setRoot(std::shared_ptr<VolumeFolderProtocol> root, bool setAnyway, bool withRedraw);
  void ReinitRootParams();
  void applyRootForLists();
  // A removed volume that is the root leaves the diagram empty.
  void volumeWasRemoved(const QByteArray& path);

 private:
  RadialController& diagram_;
};
