#pragma once

#include <memory>
#include <vector>

#include "diagram/DiagramObject.h"

class DiagramContextMenuController;
class FolderSystemItem;
class PurgeableSpaceCleaner;
class RadialController;
class SectorItem;

// The diagram's context menu: made at wake, shown by the view on a right
// click, and what it asks the diagram to do. Part of the diagram's
// controller, which stands for it as the menu's listener and diagram.
class ContextMenuPresenter {
 public:
  explicit ContextMenuPresenter(RadialController& diagram) : diagram_(diagram) {}
  ContextMenuPresenter(const ContextMenuPresenter&) = delete;
  ContextMenuPresenter& operator=(const ContextMenuPresenter&) = delete;

  // The menu is made with the cleaner set up just before (none until the
  // cleaner exists); its partners are the controller, the Selected list and
  // the main window's favourites.
  void setUpContextMenu(std::shared_ptr<PurgeableSpaceCleaner> cleaner);
  const std::shared_ptr<DiagramContextMenuController>& menuController() const { return menuController_; }

  // The pointed object, or nothing when it is a space marker.
  DiagramObject currentPointedItem() const;
  void menuDidClose();

  void showInFinder(const std::vector<DiagramObject>& objects);
  void showInformationFor(const std::vector<DiagramObject>& objects);
  void showQuickLookFor(const DiagramObject& object);
  void moveUpTo(FolderSystemItem* folder);
  void goTo(const SectorItem& sector);

 private:
  RadialController& diagram_;
  std::shared_ptr<DiagramContextMenuController> menuController_;
};
