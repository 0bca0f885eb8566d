/*
 * Cuts the last name out of a path by string work alone, never asking the file system, and
 * flattens a name for a one-line label.
 */
#include "files/FileDisplayName.h"

namespace FileDisplayName {

QString lastPathComponent(const QString& path) {
  qsizetype end = path.size();
  while (end > 0 && path.at(end - 1) == '/') --end;
  if (end == 0) return path.isEmpty() ? QString() : QStringLiteral("/");
  // Searching back from end - 1 passes over trailing slashes: "/a/b/" gives end 4, start 3 and
  // "b". Without a slash, -1 + 1 starts at 0.
  const qsizetype start = path.lastIndexOf('/', end - 1) + 1;
  return path.mid(start, end - start);
}

QString displayNameAtPath(const QString& path) { return lastPathComponent(path); }

QString onOneLine(QString name) {
  for (QChar& character : name) {
    if (character == u'\n' || character == u'\r' || character == u'\t' || character == u'\v' ||
        character == u'\f' || character == u'\x85' || character == QChar::LineSeparator ||
        character == QChar::ParagraphSeparator) {
      character = u' ';
    }
  }
  return name;
}

}  // namespace FileDisplayName
