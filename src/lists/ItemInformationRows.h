#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include "lists/ItemParameter.h"

class FileSystemItem;
class TopLevelItem;
class VolumeItem;

// The information rows of a sidebar entry not scanned yet: Kind, then
// Created, Modified and Where for a folder, or Capacity, Available and Type
// for a volume. Main thread; never blocks on the file system: everything comes
// from the entry as the sidebar last read it.
class ItemInformationRows {
 public:
  static QList<ItemParameter> infoParameters(const TopLevelItem& entry);
  // Created, Modified and Last opened of a scanned item, read anew from its
  // path; "_" for a date the file system does not give.
  static QList<ItemParameter> infoParameters(const FileSystemItem& item);
  // `date` in the locale's medium form without time, or "_" without a date.
  static QString formattedDate(const QDateTime& date, const QLocale& locale = QLocale());

  // The desktop's description of a MIME type ("inode/directory" gives
  // "Folder"), capitalised word by word; "-" when it has none.
  static QString kindText(const QString& mimeTypeName);

 private:
  static QString entryKind(const TopLevelItem& entry);
  static void appendFolderRows(const TopLevelItem& folder, QList<ItemParameter>& rows);
  static void appendVolumeRows(const VolumeItem& volume, QList<ItemParameter>& rows);
};
