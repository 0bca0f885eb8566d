#pragma once

#include <QList>

#include "lists/ItemParameter.h"

class TopLevelItem;

// The information rows of a sidebar entry not scanned yet: Kind, then
// Created, Modified and Where for a folder, or Capacity, Available and Type
// for a volume. Main thread; never blocks on the file system.
class ItemInformationRows {
 public:
  static QList<ItemParameter> infoParameters(const TopLevelItem& entry);
};
