#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

// The desktop's icons for files and folders, from the icon theme. A file's
// icon is the theme icon of its MIME type, matched by its name alone: its
// content is never read, so asking costs no disk access. Icons are made once
// per type and shared. Main thread only.
class WorkspaceIcons {
 public:
  // The theme the icons come from: the desktop's, or Adwaita when the
  // desktop names none.
  static void ensureIconTheme();

  // A folder's icon.
  static QIcon folderIcon();
  // The icon of the type a file of that name has.
  static QIcon iconForFileName(const QString& name);
  // The icon of a type given by a path extension ("zip"); a generic file's
  // icon for an empty one.
  static QIcon iconForFileType(const QString& extension);
  // What lies at `path`: the folder icon for a folder (following links),
  // else the icon of its type by name.
  static QIcon iconForFile(const QString& path);
  // The same for a path kept as the file system's bytes.
  static QIcon iconForPathBytes(const QByteArray& path);
  // The style's icon for a file of a type without a themed icon.
  static QIcon genericFileIcon();

 private:
  static QHash<QString, QIcon>& iconsByType();
};
