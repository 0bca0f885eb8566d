/*
 * Builds the labelled rows that describe a top-level entry or a scanned item. An entry starts with
 * its kind and then gains folder or volume rows, filled from what the entry object already holds.
 * A scanned item gets three dates instead, taken from attributes obtained for its path. Values
 * that are not known are shown as a short mark in place of text.
 */
#include "lists/ItemInformationRows.h"

#include <QMimeDatabase>

#include "foundation/Geometrics.h"
#include "foundation/StringCase.h"
#include "foundation/StringPaths.h"
#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "lists/PreviewDateText.h"
#include "scan/FileSystemItem.h"
#include "scan/FileSystemItemAttributes.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"

namespace {

using Texts = NoScannedVolumeViewControllerLocalizable;

const QString& placeholder() {
  static const QString dash = QStringLiteral("-");
  return dash;
}

QString entryDate(const QDateTime& date) {
  return date.isValid() ? PreviewDateText::medium(date) : placeholder();
}

// A negative count stands for an unknown size and gives the dash, while 0 is formatted as a real
// size. The check must come before the cast, which would turn -1 into an enormous unsigned number.
QString sizeText(int64_t bytes) {
  return bytes < 0 ? placeholder() : Geometrics::convertToStringFromFileSize(static_cast<quint64>(bytes));
}

}  // namespace

QList<ItemParameter> ItemInformationRows::infoParameters(const TopLevelItem& entry) {
  QList<ItemParameter> rows{{Texts::kindPrameterName(), entryKind(entry), std::nullopt}};
  if (entry.isFolder()) {
    // An entry that is neither a folder nor a VolumeItem keeps its kind row alone.
    appendFolderRows(entry, rows);
  } else if (const auto* volume = dynamic_cast<const VolumeItem*>(&entry)) {
    appendVolumeRows(*volume, rows);
  }
  return rows;
}

// The text is the database's description of the type, with each word capitalized. A type the
// database does not know, or one without a description, gives the dash.
QString ItemInformationRows::kindText(const QString& mimeTypeName) {
  const QMimeType type = QMimeDatabase().mimeTypeForName(mimeTypeName);
  const QString comment = type.isValid() ? type.comment() : QString();
  return comment.isEmpty() ? placeholder() : StringCase::capitalizingEachWord(comment);
}

QString ItemInformationRows::entryKind(const TopLevelItem& entry) {
  // Told by what the entry is, never by reading its path: the path may lie
  // on a network share that no longer answers.
  if (entry.isFolder()) return kindText(QStringLiteral("inode/directory"));
  if (entry.isVol()) return kindText(QStringLiteral("inode/mount-point"));
  // MatchExtension goes by the name alone and does not open the file.
  const QMimeType byName = QMimeDatabase().mimeTypeForFile(entry.getPath(), QMimeDatabase::MatchExtension);
  // The default type is what the database returns when no pattern matches. It says nothing about
  // the entry, so the dash is shown instead.
  return byName.isDefault() ? placeholder() : kindText(byName.name());
}

void ItemInformationRows::appendFolderRows(const TopLevelItem& folder, QList<ItemParameter>& rows) {
  rows.append({Texts::createdPrameterName(), entryDate(folder.pcreatedDate()), std::nullopt});
  rows.append({Texts::modifiedPrameterName(), entryDate(folder.pmodDate()), std::nullopt});
  const QString container = StringPaths::deletingLastPathComponent(folder.getPath());
  // The row shows only the containing folder's name and carries its full path as the third value:
  // for /data/work/notes that is "work" with /data/work.
  rows.append({Texts::wherePrameterName(), StringPaths::lastPathComponent(container), container});
}

void ItemInformationRows::appendVolumeRows(const VolumeItem& volume, QList<ItemParameter>& rows) {
  // What a volume that does not answer gave before is no longer known.
  if (!volume.isAnswering()) {
    rows.append({Texts::statusPrameterName(), Texts::notAnswering(), std::nullopt});
    // Returning here leaves out capacity, free space and type, so old figures are not shown beside
    // the status.
    return;
  }
  // A volume no refresh could measure shows its kind alone.
  if (volume.getsize() <= 0) return;
  rows.append({Texts::capacityPrameterName(), sizeText(volume.getsize()), std::nullopt});
  // The fallback is used only when availableSize() holds no value; a held 0 is shown as 0, so a
  // full volume is not mistaken for an unmeasured one.
  rows.append({Texts::availablePrameterName(), sizeText(volume.availableSize().value_or(volume.getfsize())), std::nullopt});
  const QString kind = volume.DAVolumeKind();
  // The kind is shown in capitals, so "ext4" reads "EXT4".
  rows.append({Texts::typePrameterName(), kind.isEmpty() ? placeholder() : kind.toUpper(), std::nullopt});
}

QList<ItemParameter> ItemInformationRows::infoParameters(const FileSystemItem& item) {
  // The attributes are fetched once and serve all three rows.
  const FileSystemItemAttributes attributes = FileSystemItemAttributes::fromPath(item.getFullPath());
  return {
      {Texts::createdPrameterName(), formattedDate(attributes.fileCreationDate()), std::nullopt},
      {Texts::modifiedPrameterName(), formattedDate(attributes.fileModificationDate()), std::nullopt},
      {Texts::lastOpenedPrameterName(), formattedDate(attributes.lastAccessDate()), std::nullopt},
  };
}

QString ItemInformationRows::formattedDate(const QDateTime& date, const QLocale& locale) {
  // An invalid date still gives a text, so the three rows are present even when a date could not
  // be obtained.
  return date.isValid() ? PreviewDateText::medium(date, locale) : QStringLiteral("_");
}
