#pragma once

#include <QObject>
#include <memory>

#include "promo/DiskUsageFileInfoProtocol.h"

// Takes the records a search manager finds, one per category. A search
// manager holds its finder by a QPointer: a search may outlive the panel
// that asked for it, and then its reports go nowhere.
class FilesInfoFinder : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  // Called on the main thread, once per category and search.
  virtual void onSpotlightManagerFoundFilesInfo(std::shared_ptr<DiskUsageFileInfoProtocol> info) = 0;
};
