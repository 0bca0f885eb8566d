#pragma once

#include <memory>

#include "scan/ItemRef.h"
#include "scan/VolumeFolderProtocol.h"

// A scanned folder or volume root as a root of the diagram: answers the root
// questions from the tree node and keeps the node's tree alive. The nodes
// stay small; this holder exists only for the folders the diagram shows.
class ScannedFolderRoot : public VolumeFolderProtocol {
 public:
  // Null for a null folder.
  static std::shared_ptr<ScannedFolderRoot> make(FolderSystemItem* folder);
  explicit ScannedFolderRoot(FolderSystemItem* folder);

  FolderSystemItem* folder() const { return folder_; }
  const ItemRef& itemRef() const { return ref_; }

  FolderSystemItem* getParent() const override;
  FileSystemItem* getTopParent() const override;
  QByteArray relativePath() const override;
  QByteArray getFullPath() const override;

  int64_t gettotalsize() const override;
  int64_t getOccSize() const override;
  int64_t getWholeItemSize() const override;
  int64_t getChildrenCountedSize() const override;
  int64_t getAvailableSize() const override;
  double getFullRatio() const override;
  int64_t getTheSize() const override;
  bool getUseFreeSector() const override;
  void setUseFreeSector(bool on) override;
  int64_t calculateTotalSize() const override;
  int64_t specialItemsSize(int* count) const override;

  int getChildDepth() const override;
  int calcChildDepth() const override;
  bool isMaxSizesValid() const override;
  const int64_t* getMaxSizesByLevels() const override;
  int numberOfChildren() const override;
  FileSystemItem* childAtIndex(int index) const override;

  bool isVol() const override;
  bool isNotScannedVolume() const override { return false; }
  bool isNotScannedFolder() const override { return false; }
  bool isNetworkVol() const override { return false; }
  bool isFolder() const override { return false; }
  bool isMe(const FileSystemItem* item) const override;
  bool isScanned() const override { return true; }

  uint8_t getTimeCode() const override;
  bool isCollected() const override;
  bool isSorted() const override;
  bool isTopCollected() const override;
  bool isHiddenFlag() const override;
  bool isTopHiddenFlag() const override;
  bool isTrashFlag() const override;
  bool isTopTrashFlag() const override;

  QDateTime getCreationDate() const override;
  QDateTime getModificationDate() const override;
  QDateTime getLastAcccessDate() const override;
  RootIconKind iconKind() const override { return RootIconKind::folder; }

 private:
  ItemRef ref_;
  FolderSystemItem* folder_;
};
