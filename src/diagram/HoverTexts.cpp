/*
 * Composes the texts shown for a hovered diagram object: name, size, size caption, full path and
 * at times a note. The object's kind selects the source: the root for free and occupied space, a
 * value passed in for unscanned space, a sidebar entry, or a tree item, which has its own
 * function. No result means there is nothing to show.
 */
#include "diagram/HoverTexts.h"

#include <QFile>

#include "diagram/DiagramObject.h"
#include "diagram/DiagramRoot.h"
#include "files/FileDisplayName.h"
#include "scan/FileSystemItem.h"
#include "scan/TopLevelItem.h"
#include "scan/UtilmodStrings.h"

namespace {

QString pathText(const QByteArray& path) { return QFile::decodeName(path); }

// Names show on the panel's one line.
QString displayNameOf(const QByteArray& path) {
  return FileDisplayName::onOneLine(FileDisplayName::displayNameAtPath(pathText(path)));
}

QString compact(int64_t bytes) { return UtilmodStrings::stringFromFileSizeShort1(bytes); }

// The name a file list shows: a cloud placeholder's own name, otherwise the
// desktop's display name of its path.
QString listDisplayName(const FileSystemItem& item) {
  if (item.isCloudStored()) return FileDisplayName::onOneLine(QFile::decodeName(item.name()));
  return displayNameOf(item.getFullPath());
}

HoverText forTreeItem(const FileSystemItem& item) {
  HoverText hover;
  hover.sizeCaption = QStringLiteral("Size:");
  hover.size = compact(item.getWholeItemSize());
  // These return early with their description as the text and no full path.
  if (item.isUnscanned() || item.isInaccessible() || item.isPurgeable()) {
    hover.text = item.getDesc();
    return hover;
  }
  hover.fullPath = item.getFullPath();
  // Returns before the trash and hidden checks, so such a folder never gets their suffixes.
  if (item.isFileVaultDir()) {
    hover.text = displayNameOf(item.getFullPath()) + QStringLiteral(", folder with FileVault protection");
    return hover;
  }
  hover.text = listDisplayName(item);
  // The order matters: an item flagged for both trash and hidden gets the trash text only. For
  // notes.txt with the top trash flag, isTrashFlag gives plain Trash, otherwise the result is
  // notes.txt (item in the Trash).
  if (item.isTopTrashFlag()) {
    hover.text = item.isTrashFlag() ? QStringLiteral("Trash") : hover.text + QStringLiteral(" (item in the Trash)");
  } else if (item.isTopHiddenFlag()) {
    hover.text += item.isHiddenFlag() ? QStringLiteral(" (hidden item)") : QStringLiteral(" (sub hidden item)");
  } else if (item.isHidden()) {
    // Here the name goes behind the prefix: docs becomes Hidden items at docs.
    hover.text = QStringLiteral("Hidden items at ") + hover.text;
  }
  // Only the folder's own blocks are counted: its size is unknown, as its
  // row in the lists says, and the note says why.
  if (item.accessDenied()) {
    hover.size = QStringLiteral("unknown");
    hover.note = QStringLiteral("Folder could not be read; its content is not counted");
  }
  return hover;
}

}  // namespace

namespace HoverTexts {

// Free and occupied space need a root and give no text without one; unscanned space does not.
std::optional<HoverText> forObject(const DiagramObject& object, const Sources& sources) {
  const DiagramRoot& root = sources.root;
  HoverText hover;
  hover.sizeCaption = QStringLiteral("Size:");
  switch (object.kind()) {
    case DiagramObject::Kind::none:
      return std::nullopt;
    case DiagramObject::Kind::freeSpace:
      if (!root) return std::nullopt;
      hover.text = displayNameOf(root->getFullPath());
      hover.size = compact(root->getAvailableSize());
      hover.sizeCaption = QStringLiteral("Free:");
      hover.fullPath = root->getFullPath();
      return hover;
    case DiagramObject::Kind::occupiedSpace:
      if (!root) return std::nullopt;
      hover.text = displayNameOf(root->getFullPath());
      hover.fullPath = root->getFullPath();
      // The row then holds an item count under the caption Items, not a byte size.
      if (root->isNotScannedFolder()) {
        // Without a count the size row stays hidden rather than claim none.
        const std::optional<int64_t> count =
            sources.unscannedItemsCount ? sources.unscannedItemsCount() : std::nullopt;
        if (count) hover.size = QString::number(*count);
        hover.sizeCaption = QStringLiteral("Items:");
      } else {
        hover.size = compact(root->getOccSize());
        hover.sizeCaption = QStringLiteral("Occupied:");
      }
      return hover;
    case DiagramObject::Kind::unscannedSpace:
      hover.text = QStringLiteral("Unscanned Disk Space");
      hover.size = compact(sources.unscannedScanningVolumeSize);
      return hover;
    case DiagramObject::Kind::sidebarEntry: {
      const TopLevelItem& entry = *object.entry();
      hover.text = displayNameOf(entry.getFullPath());
      hover.fullPath = entry.getFullPath();
      // A size is shown for isVol entries only; others read Not Calculated.
      hover.size = entry.isVol() ? compact(entry.getsize()) : QStringLiteral("Not Calculated");
      return hover;
    }
    case DiagramObject::Kind::treeItem:
      return forTreeItem(*object.item());
  }
  // Reached only if kind() holds a value outside the enumerators handled above.
  return std::nullopt;
}

}  // namespace HoverTexts
