/*
 * Turns a file name or path into an icon that later calls share. A path is first tested for being
 * a folder; anything else goes on by its last component to the lookup by MIME type. That lookup
 * keeps its results in a static table keyed by type name, so "a.zip" and "b.zip" need one theme
 * search between them. Both ways check the theme name before searching, since an icon found under
 * the wrong theme would stay cached.
 */
#include "lists/WorkspaceIcons.h"

#include "files/FileDisplayName.h"
#include "files/FileStatus.h"
#include "lists/FileTypeCache.h"

#include <QFile>
#include <QFileIconProvider>
#include <QMimeDatabase>

void WorkspaceIcons::ensureIconTheme() {
  static bool checked = false;
  if (checked) return;
  checked = true;
  // "hicolor" is only the fallback every theme inherits, not a desktop's
  // choice.
  const QString theme = QIcon::themeName();
  if (theme.isEmpty() || theme == QLatin1String("hicolor")) QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QHash<QString, QIcon>& WorkspaceIcons::iconsByType() {
  static QHash<QString, QIcon> icons;
  return icons;
}

QIcon WorkspaceIcons::folderIcon() {
  ensureIconTheme();
  static const QIcon icon = [] {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("folder"));
    return themed.isNull() ? QFileIconProvider().icon(QFileIconProvider::Folder) : themed;
  }();
  return icon;
}

// The style's file icon loads its images from files each time it is made:
// made once, it costs every later type without a themed icon nothing.
QIcon WorkspaceIcons::genericFileIcon() {
  static const QIcon icon = QFileIconProvider().icon(QFileIconProvider::File);
  return icon;
}

QIcon WorkspaceIcons::iconForFileName(const QString& name) {
  ensureIconTheme();
  const QString typeName = FileTypeCache::shared().typeNameFor(name);
  QHash<QString, QIcon>& icons = iconsByType();
  const auto cached = icons.constFind(typeName);
  if (cached != icons.constEnd()) return *cached;
  static QMimeDatabase database;
  const QMimeType type = database.mimeTypeForName(typeName);
  // From the exact icon to the vaguest, as a theme may lack any of them: for a zip,
  // "application-zip", then "package-x-generic", then the plain text icon, then the style's own.
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
  if (icon.isNull()) icon = genericFileIcon();
  icons.insert(type.name(), icon);
  return icon;
}

QIcon WorkspaceIcons::iconForFileType(const QString& extension) {
  // The lookup takes a file name, so "zip" is asked for as "file.zip"; an empty extension gives an
  // empty name, which has no suffix to match.
  return iconForFileName(extension.isEmpty() ? QString() : QStringLiteral("file.") + extension);
}

QIcon WorkspaceIcons::iconForFile(const QString& path) { return iconForPathBytes(QFile::encodeName(path)); }

QIcon WorkspaceIcons::iconForPathBytes(const QByteArray& path) {
  if (FileStatus::isFolder(path)) return folderIcon();
  return iconForFileName(FileDisplayName::lastPathComponent(QFile::decodeName(path)));
}
