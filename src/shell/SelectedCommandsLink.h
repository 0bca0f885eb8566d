#pragma once

#include <memory>

#include "selected/SelectedCommandsHost.h"

class CSTreeController;
class RadialController;

// What the Selected list's commands ask of the main window, answered by the
// main window's controller and the diagram (both held weakly).
class SelectedCommandsLink : public SelectedCommandsHost {
 public:
  SelectedCommandsLink(std::weak_ptr<CSTreeController> tree, std::weak_ptr<RadialController> radial)
      : tree_(std::move(tree)), radial_(std::move(radial)) {}

  bool isRootScanned() const override;
  QByteArray shownRootPath() const override;
  bool isProcessingVolume() const override;
  bool isSelectedScanningRoot() const override;
  void startAction() override;
  void stopAction() override;
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths) override;
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                   const QByteArray& destinationFolder) override;
  bool recordMadeOnDisk(const MadeOnDisk& made) override;
  void startCutAnimation() override;
  void showQuickLookFor(const QByteArray& path) override;

 private:
  std::weak_ptr<CSTreeController> tree_;
  std::weak_ptr<RadialController> radial_;
};
