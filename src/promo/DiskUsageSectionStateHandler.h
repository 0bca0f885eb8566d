#pragma once

// Remembers whether the disk-usage panel's lower part (bar and tiles) is
// expanded. The owner keeps it in its user defaults under a key of its own.
class DiskUsageSectionStateHandler {
 public:
  virtual ~DiskUsageSectionStateHandler() = default;
  virtual bool isDiskUsageSectionExpanded() const = 0;
  virtual void setIsDiskUsageSectionExpanded(bool expanded) = 0;
};
