#pragma once

#include <memory>

#include "diagram/DiagramObject.h"

// One sector of the diagram as the object it shows, its ring (0 the root
// disc, 1 the innermost ring) and its start, a fraction of a full turn from
// the diagram's start direction. A fresh record is empty.
class SectorItem {
 public:
  SectorItem() = default;

  const DiagramObject& m_pItem() const { return item_; }
  void setM_pItem(DiagramObject item) { item_ = std::move(item); }
  int m_nSubLevel() const { return subLevel_; }
  void setM_nSubLevel(int level) { subLevel_ = level; }
  double m_dSkAngle() const { return skAngle_; }
  void setM_dSkAngle(double angle) { skAngle_ = angle; }

  // Empties the record: no object, ring 0, start 0.0.
  void cleanSector();
  // A new record with the same three values; null for null.
  static std::shared_ptr<SectorItem> buildCopyOf(const std::shared_ptr<const SectorItem>& sector);

 private:
  DiagramObject item_;
  int subLevel_ = 0;
  double skAngle_ = 0.0;
};
