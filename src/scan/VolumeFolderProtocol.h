#pragma once

#include <QByteArray>
#include <QDateTime>
#include <cstdint>

#include "scan/RootIconKind.h"

class FileSystemItem;
class FolderSystemItem;

// The questions the diagram asks of the root it shows: a scanned folder or
// volume root answers them from the tree, a sidebar entry that has not been
// scanned yet from what it knows of its path.
class VolumeFolderProtocol {
 public:
  virtual ~VolumeFolderProtocol() = default;

  virtual FolderSystemItem* getParent() const = 0;
  virtual FileSystemItem* getTopParent() const = 0;
  virtual QByteArray relativePath() const = 0;
  virtual QByteArray getFullPath() const = 0;

  virtual int64_t gettotalsize() const = 0;
  virtual int64_t getOccSize() const = 0;
  virtual int64_t getWholeItemSize() const = 0;
  virtual int64_t getChildrenCountedSize() const = 0;
  // The space an ordinary user may still fill (statvfs f_bavail), which
  // the free-space sector stands for; 0 for a folder. Blocks kept back for
  // root are neither used nor available: the turn of a volume with its free
  // space shown stands for the occupied and the available space.
  virtual int64_t getAvailableSize() const = 0;
  // The occupied share of that turn.
  virtual double getFullRatio() const = 0;
  virtual int64_t getTheSize() const = 0;
  virtual bool getUseFreeSector() const = 0;
  virtual void setUseFreeSector(bool on) = 0;
  virtual int64_t calculateTotalSize() const = 0;
  virtual int64_t specialItemsSize(int* count) const = 0;

  virtual int getChildDepth() const = 0;
  virtual int calcChildDepth() const = 0;
  virtual bool isMaxSizesValid() const = 0;
  virtual const int64_t* getMaxSizesByLevels() const = 0;
  virtual int numberOfChildren() const = 0;
  virtual FileSystemItem* childAtIndex(int index) const = 0;

  virtual bool isVol() const = 0;
  virtual bool isNotScannedVolume() const = 0;
  virtual bool isNotScannedFolder() const = 0;
  virtual bool isNetworkVol() const = 0;
  virtual bool isFolder() const = 0;
  virtual bool isMe(const FileSystemItem* item) const = 0;
  virtual bool isScanned() const = 0;

  virtual uint8_t getTimeCode() const = 0;
  virtual bool isCollected() const = 0;
  virtual bool isSorted() const = 0;
  virtual bool isTopCollected() const = 0;
  virtual bool isHiddenFlag() const = 0;
  virtual bool isTopHiddenFlag() const = 0;
  virtual bool isTrashFlag() const = 0;
  virtual bool isTopTrashFlag() const = 0;

  virtual QDateTime getCreationDate() const = 0;
  virtual QDateTime getModificationDate() const = 0;
  virtual QDateTime getLastAcccessDate() const = 0;
  // What the root's icon shows.
  virtual RootIconKind iconKind() const = 0;
};
