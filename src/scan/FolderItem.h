#pragma once

#include "scan/TopLevelItem.h"

// A favourite or recent folder in the sidebar.
class FolderItem : public TopLevelItem {
 public:
  FolderItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes);

  bool isFolder() const override { return true; }
  // Free-standing items are never listed under a folder entry.
  bool isNotScannedFolder() const override { return true; }
  RootIconKind iconKind() const override { return RootIconKind::folder; }
};
