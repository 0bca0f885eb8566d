#pragma once

#include <memory>

#include "diagram/DiagramObject.h"

class SectorItem;
class VolumeFolderProtocol;

// What the diagram's context menu asks of the diagram when it opens.
class DigramContextMenuControllerListener {
 public:
  virtual ~DigramContextMenuControllerListener() = default;
  // 0 not scanning, 1 scanning another path than the selected sidebar
  // entry, 2 scanning the selected entry.
  virtual int contextMenuContollerGetScanningState() const = 0;
  virtual const std::shared_ptr<VolumeFolderProtocol>& contextMenuContollerGetRootDiagramItem() const = 0;
  // The pointed object; nothing when it is one of the space markers.
  virtual DiagramObject contextMenuContollerGetCurrentPointedItem() const = 0;
  virtual const std::shared_ptr<SectorItem>& contextMenuContollerGetCurrentPointedSector() const = 0;
  virtual void contextMenuControllerDidClose() = 0;
};
