/*
 * Takes path texts apart and joins them. Containment and joining go through PathBytes on the UTF-8
 * form, while the other functions cut the QString itself. Trailing slashes are dropped before a
 * cut where they would hide the last name.
 */
#include "foundation/StringPaths.h"

#include "files/FileDisplayName.h"
#include "foundation/PathsGenerator.h"
#include "runtime/PathBytes.h"

namespace {

const QChar kSeparator = u'/';

// The path without trailing slashes; the root stays "/".
QString withoutTrailingSlashes(const QString& path) {
  qsizetype end = path.size();
  while (end > 1 && path[end - 1] == kSeparator) --end;
  return path.left(end);
}

// The position of the extension's dot in the last component, or -1.
qsizetype extensionDotIndex(const QString& name) {
  // The last dot counts, so "a.tar.gz" has the extension "gz". A dot at position 0 marks a hidden
  // name and gives -1.
  qsizetype dot = name.lastIndexOf(u'.');
  return dot > 0 ? dot : -1;
}

}  // namespace

namespace StringPaths {

bool isInFolder(const QString& path, const QString& folder) {
  return PathBytes::isInside(path.toUtf8(), folder.toUtf8());
}

QString pathWithReplasingHomeFolderUsingTilda(const QString& path) {
  return pathWithReplasingHomeFolderUsingTilda(path, PathsGenerator::GetInstance().getHomeDirectory());
}

QString pathWithReplasingHomeFolderUsingTilda(const QString& path, const QString& homeFolder) {
  QString home = withoutTrailingSlashes(homeFolder);
  // With "/" as home every absolute path would match, and cutting one character would turn "/etc"
  // into "~etc".
  if (home.isEmpty() || home == QString(kSeparator)) return path;
  // Only whole names count: "/home/alice" does not lie in "/home/al".
  if (PathBytes::isSameOrInside(path.toUtf8(), home.toUtf8())) return u'~' + path.mid(home.size());
  return path;
}

QStringList pathComponents(const QString& path) {
  QStringList components;
  if (path.startsWith(kSeparator)) components.append(QString(kSeparator));
  // "/a//b/" gives "/", "a" and "b", so its count is 3.
  components.append(path.split(kSeparator, Qt::SkipEmptyParts));
  return components;
}

int pathComponentsCount(const QString& path) {
  return static_cast<int>(pathComponents(path).size());
}

QString lastPathComponent(const QString& path) { return FileDisplayName::lastPathComponent(path); }

QString pathExtension(const QString& path) {
  QString name = lastPathComponent(path);
  qsizetype dot = extensionDotIndex(name);
  // A name ending in its dot, such as "a.", gives an empty extension just as a name without a dot
  // does.
  return dot < 0 ? QString() : name.mid(dot + 1);
}

QString fileNameWithoutExtension(const QString& path) {
  QString name = lastPathComponent(path);
  qsizetype dot = extensionDotIndex(name);
  return dot < 0 ? name : name.left(dot);
}

QString appendingPathComponent(const QString& path, const QString& component) {
  return QString::fromUtf8(PathBytes::joined(path.toUtf8(), component.toUtf8()));
}

QString deletingLastPathComponent(const QString& path) {
  QString trimmed = withoutTrailingSlashes(path);
  qsizetype slash = trimmed.lastIndexOf(kSeparator);
  // A single name such as "a" has no parent and gives empty text, while "/a" and "/" both give
  // "/".
  if (slash < 0) return QString();
  if (slash == 0) return QString(kSeparator);
  // Trimmed once more for doubled slashes: "a//b" is cut to "a/" and then to "a".
  return withoutTrailingSlashes(trimmed.left(slash));
}

}  // namespace StringPaths
