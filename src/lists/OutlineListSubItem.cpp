/*
 * Backs one list row with a raw pointer to a tree item. Size, folder and hidden state are copied
 * at construction, and updateSize() refreshes the size alone; path, collected state and
 * availability are asked of the item at each call. A null item is allowed and gives an empty row.
 */
#include "lists/OutlineListSubItem.h"

#include <QFile>

#include "lists/ReusableIconsStorage.h"
#include "lists/WorkspaceIcons.h"
#include "operations/FileSystemItemSelection.h"
#include "scan/FileSystemItem.h"
#include "scan/SpecialSystemItem.h"

namespace {

OutlineListSubItem::Presentation& presentation() {
  // A function-local static is built on first use, so setPresentation() works even during static
  // initialisation.
  static OutlineListSubItem::Presentation shared;
  return shared;
}

}  // namespace

void OutlineListSubItem::setPresentation(Presentation value) { presentation() = std::move(value); }

OutlineListSubItem::OutlineListSubItem(FileSystemItem* item) : item_(item) {
  if (!item_) return;
  size_ = item_->getWholeItemSize();
  // A pack is a directory on disk but counts as a plain item here.
  isFolder_ = item_->isDir() && !item_->isPack();
  isHidden_ = item_->isTopHiddenFlag();
}

QByteArray OutlineListSubItem::path() const { return item_ ? item_->getFullPath() : QByteArray(); }

QIcon OutlineListSubItem::icon() {
  // The optional records that a lookup took place, so even a null icon is not looked up again. A
  // presentation set later reaches only rows whose icon or name has not been asked for yet.
  if (!iconByPath_) {
    const Presentation& look = presentation();
    if (item_) {
      iconByPath_ = look.icon ? look.icon(*item_) : ReusableIconsStorage::shared().icon(*item_);
    } else {
      const QByteArray shownPath = path();
      if (look.iconForPath) {
        iconByPath_ = look.iconForPath(shownPath);
      } else {
        iconByPath_ = shownPath.isEmpty() ? QIcon() : WorkspaceIcons::iconForFile(QFile::decodeName(shownPath));
      }
    }
  }
  return *iconByPath_;
}

// A pseudo entry's text may change while the row lives, so it is read each
// time; every other name is looked up once.
QString OutlineListSubItem::name() {
  // dynamic_cast of a null item yields null, so this line needs no check of its own.
  if (const auto* special = dynamic_cast<const SpecialSystemItem*>(item_)) return special->getDesc();
  if (!displayName_) {
    if (!item_) {
      displayName_ = QString();
    } else if (presentation().displayName) {
      displayName_ = presentation().displayName(*item_);
    } else {
      displayName_ = QFile::decodeName(item_->name());
    }
  }
  return *displayName_;
}

SelectionAvailabilityType OutlineListSubItem::selectionAvailability() const {
  if (!item_) return SelectionAvailabilityType::notAvailable();
  return FileSystemItemSelection::selectionAvailability(*item_);
}

bool OutlineListSubItem::isCollected() const { return item_ && item_->isCollected(); }

void OutlineListSubItem::setCollected(bool collected) {
  if (item_) item_->setCollected(collected);
}

void OutlineListSubItem::updateSize() { size_ = item_ ? item_->getWholeItemSize() : 0; }
