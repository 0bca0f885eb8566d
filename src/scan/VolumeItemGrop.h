#pragma once

#include <QString>

// A group header of the sidebar: its title and the flags of the volume that
// opened it (all off for folder groups).
struct VolumeItemGrop {
  bool writeble = false;
  bool unmountable = false;
  bool removable = false;
  QString groupName;

  bool ifHavetheSameChars(const VolumeItemGrop& other) const {
    return writeble == other.writeble && unmountable == other.unmountable && removable == other.removable;
  }
};
