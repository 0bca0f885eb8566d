/*
 * Resets a sector record to its empty state and copies records, passing null through.
 */
#include "diagram/SectorItem.h"

void SectorItem::cleanSector() {
  item_ = DiagramObject();
  subLevel_ = 0;
  skAngle_ = 0.0;
}

std::shared_ptr<SectorItem> SectorItem::buildCopyOf(const std::shared_ptr<const SectorItem>& sector) {
  return sector ? std::make_shared<SectorItem>(*sector) : nullptr;
}
