/*
 * Holds the values of one sidebar entry and links them to the tree of its last scan. A refresh
 * compares two records with isEqual and takes new values over with setPropsFrom, leaving the tree
 * in place. Lookups and edits by path all go through scannedFolder, and do nothing until a folder
 * is set as root. One mutex covers the dates and the root; the other fields have no lock.
 */
#include "scan/TopLevelItem.h"

#include <QFile>

#include "files/FileDisplayName.h"
#include "scan/CollectedFlags.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/MadeOnDiskRecorder.h"
#include "scan/TreeEdits.h"

namespace {

// Both bounds are cut to whole bytes: a reference of 15000 admits 14998 to 15001, and 0 admits
// only 0.
bool withinTolerance(int64_t value, int64_t reference) {
  const auto low = static_cast<int64_t>(static_cast<double>(reference) * 0.9999);
  const auto high = static_cast<int64_t>(static_cast<double>(reference) * 1.0001);
  return value >= low && value <= high;
}

}  // namespace

// `path` is copied, not moved, into the first argument because fromPath reads it in the same call,
// and the order of arguments is unspecified.
TopLevelItem::TopLevelItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes)
    : TopLevelItem(path, std::move(name), size, freeSize, nodes, FileSystemItemAttributes::fromPath(path)) {}

TopLevelItem::TopLevelItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes,
                           const FileSystemItemAttributes& dates)
    : pname_(std::move(name)), ppath_(std::move(path)), nsize_(size), nfreesize_(freeSize), nnodes_(nodes) {
  setDates(dates);
}

// The dates are read before setDates takes the mutex, so other threads do not wait for that.
void TopLevelItem::initDates() { setDates(FileSystemItemAttributes::fromPath(ppath_)); }

void TopLevelItem::setDates(const FileSystemItemAttributes& dates) {
  std::lock_guard lock(mutex_);
  pcreatedDate_ = dates.fileCreationDate();
  pmodDate_ = dates.fileModificationDate();
  paccDate_ = dates.lastAccessDate();
}

QString TopLevelItem::getPath() const { return QFile::decodeName(ppath_); }

ItemRef TopLevelItem::scannedRoot() const {
  std::lock_guard lock(mutex_);
  return scannedRoot_;
}

void TopLevelItem::setScannedRoot(ItemRef root) {
  std::lock_guard lock(mutex_);
  scannedRoot_ = std::move(root);
}

// The local reference ends on return, so the pointer is good only while scannedRoot_ keeps the
// tree.
FolderSystemItem* TopLevelItem::scannedFolder() const {
  const ItemRef root = scannedRoot();
  return root && root->isDir() ? static_cast<FolderSystemItem*>(root.get()) : nullptr;
}

// The tolerance is taken from `other`, so order matters: 14998 equals 15000, but 15000 exceeds the
// upper bound of 14999 that 14998 gives.
bool TopLevelItem::isEqual(const TopLevelItem& other) const {
  return withinTolerance(nsize_, other.nsize_) && withinTolerance(nfreesize_, other.nfreesize_) &&
         nnodes_ == other.nnodes_ && pname_ == other.pname_ && ppath_ == other.ppath_ &&
         pcreatedDate() == other.pcreatedDate() && paccDate() == other.paccDate() && pmodDate() == other.pmodDate();
}

// Each date is fetched under the other record's lock and stored under this one's, so the two are
// never held together. The scanning state and unread count stay as they were.
void TopLevelItem::setPropsFrom(const TopLevelItem& other) {
  if (&other == this) return;
  nsize_ = other.nsize_;
  nfreesize_ = other.nfreesize_;
  nnodes_ = other.nnodes_;
  pname_ = other.pname_;
  ppath_ = other.ppath_;
  mnValence_ = other.mnValence_;
  setPcreatedDate(other.pcreatedDate());
  setPmodDate(other.pmodDate());
  setPaccDate(other.paccDate());
  if (FolderSystemItem* root = scannedFolder()) {
    root->updatePath(std::string_view(ppath_.constData(), static_cast<size_t>(ppath_.size())));
  }
}

// With size 500 and 200 free this is 300 / 500 = 0.6; an entry without any size counts as full,
// which also avoids dividing by zero.
double TopLevelItem::getFullRatio() const {
  const int64_t whole = getOccSize() + getAvailableSize();
  return whole < 1 ? 1.0 : static_cast<double>(getOccSize()) / static_cast<double>(whole);
}

// A size of 0 means none is known yet, and the scanned tree's is used.
int64_t TopLevelItem::calculateTotalSize() const {
  if (nsize_ != 0) return nsize_;
  const ItemRef root = scannedRoot();
  return root ? root->getWholeItemSize() : 0;
}

RootIconKind TopLevelItem::iconKind() const {
  return ppath_.isEmpty() ? RootIconKind::none : RootIconKind::desktopIconOfPath;
}

QString TopLevelItem::getDisplayName() const { return FileDisplayName::displayNameAtPath(getPath()); }

FileSystemItem* TopLevelItem::getItemByFilePath(const QByteArray& path) const {
  FolderSystemItem* root = scannedFolder();
  return root ? FolderPathSearch::getItemByFilePath(root, path) : nullptr;
}

bool TopLevelItem::updateRemovingItemsByPaths(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) {
  FolderSystemItem* root = scannedFolder();
  return root && TreeEdits::updateRemovingItemsByPaths(root, paths, resItems);
}

bool TopLevelItem::addFileItems(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                                std::vector<ItemRef>& resItems) {
  FolderSystemItem* root = scannedFolder();
  return root && TreeEdits::addFileItems(root, items, destinationFolder, resItems);
}

bool TopLevelItem::recordMadeOnDisk(const MadeOnDisk& made) {
  FolderSystemItem* root = scannedFolder();
  return root && MadeOnDiskRecorder(root).record(made);
}

void TopLevelItem::updateAddedItemsToCollection(const QList<QByteArray>& paths) {
  if (FolderSystemItem* root = scannedFolder()) CollectedFlags::updateAddedItemsToCollection(root, paths);
}

void TopLevelItem::updateRemovedItemsInCollection(const QList<QByteArray>& paths) {
  if (FolderSystemItem* root = scannedFolder()) CollectedFlags::updateRemovedItemsInCollection(root, paths);
}
