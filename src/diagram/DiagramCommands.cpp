#include "diagram/DiagramCommands.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "diagram/DiagramPasteboard.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/TopLevelItem.h"

bool DiagramCommands::validateMenuItem(Command command) const {
  switch (command) {
    case Command::showDiskStructure:
    case Command::moveUpToParentFolderDiskStructure:
      return canGoUp();
    case Command::copy:
      return true;
  }
  return false;
}

void DiagramCommands::perform(Command command) {
  if (!validateMenuItem(command)) return;
  switch (command) {
    case Command::showDiskStructure:
      showDiskStructure();
      return;
    case Command::moveUpToParentFolderDiskStructure:
      moveUpToParentFolderDiskStructure();
      return;
    case Command::copy:
      copy();
      return;
  }
}

bool DiagramCommands::canGoUp() const {
  const auto& root = controller_.rootItem();
  return !controller_.isReviewWindowVisible() && root && root->getParent();
}

void DiagramCommands::showDiskStructure() {
  const auto& root = controller_.rootItem();
  if (!root || !root->getParent()) return;
  controller_.startDrillOutAnimation(dynamic_cast<FolderSystemItem*>(root->getTopParent()));
}

void DiagramCommands::moveUpToParentFolderDiskStructure() {
  const auto& root = controller_.rootItem();
  if (!root || !root->getParent()) return;
  controller_.startDrillOutAnimation(root->getParent());
}

std::optional<QString> DiagramCommands::copyText() const {
  DiagramObject object = controller_.m_pCurPointedSector()->m_pItem();
  const auto& selected = controller_.selectedSectors();
  if (!object && !selected.empty()) object = DiagramObject::forItem(selected.front().item);
  if (!object || object.isMarker()) object = controller_.getRootObject();
  if (const FileSystemItem* item = object.item()) {
    const QString path = QFile::decodeName(item->getFullPath());
    if (item->isHidden()) return QStringLiteral("Hidden items at ") + path;
    if (item->isUnscanned() || item->isInaccessible() || item->isPurgeable()) {
      const QString description = item->getDesc();
      return description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    }
    return path;
  }
  if (const TopLevelItem* entry = object.entry()) return QFile::decodeName(entry->getFullPath());
  return std::nullopt;
}

void DiagramCommands::copy() {
  QClipboard* board = QGuiApplication::clipboard();
  const std::optional<QString> text = copyText();
  if (!board || !text || text->isEmpty()) return;
  board->clear();
  DiagramPasteboard::writeFilePaths({*text}, *board);
}
