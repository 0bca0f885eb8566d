/*
 * Passes the sidebar's requests on to the main window controller. Each call first locks a weak
 * pointer, which keeps the controller alive until the call returns. Once the controller is gone,
 * actions do nothing and questions give an empty or null answer.
 */
#pragma once

#include <memory>

#include "shell/CSTreeController.h"
#include "shell/VolumesTableOwner.h"

// The sidebar's way to the main window controller. A separate object, as the
// sidebar's questions share names with the diagram's but not their answers.
class CSTreeControllerSidebarLink : public VolumesTableOwner {
 public:
  explicit CSTreeControllerSidebarLink(std::weak_ptr<CSTreeController> controller)
      : controller_(std::move(controller)) {}

  void simpleUpdateVolumesInfo(bool) override {
    if (auto controller = controller_.lock()) controller->simpleUpdateVolumesInfo();
  }
  void startAction() override {
    if (auto controller = controller_.lock()) controller->startAction();
  }
  void stopAction() override {
    if (auto controller = controller_.lock()) controller->stopAction();
  }
  // An empty path means either that no start path is set or that the controller is gone; the
  // sidebar cannot tell the two apart.
  QByteArray getProcessingVol() const override {
    const auto controller = controller_.lock();
    return controller ? controller->getProcessingVol().value_or(QByteArray()) : QByteArray();
  }
  void actionScanFolder() override {
    if (auto controller = controller_.lock()) controller->actionScanFolder();
  }
  void didSelectionChange(const std::shared_ptr<TopLevelItem>& entry) override {
    if (auto controller = controller_.lock()) controller->didSelectionChange(entry);
  }
  std::shared_ptr<DiagramCollection> getCollection() override {
    const auto controller = controller_.lock();
    return controller ? controller->getCollection() : nullptr;
  }
  std::shared_ptr<RadialController> radialController() override {
    const auto controller = controller_.lock();
    return controller ? controller->outlets().mRadialController : nullptr;
  }
  void makeNotScannedViewActive() override {
    if (auto controller = controller_.lock()) controller->makeNotScannedViewActive();
  }

 private:
  // Weak, so that this link does not prolong the controller's life or close an ownership cycle
  // through the sidebar.
  std::weak_ptr<CSTreeController> controller_;
};
