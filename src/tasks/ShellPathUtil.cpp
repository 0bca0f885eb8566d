/*
 * Shortcuts to ShellPath; AppleScript text is escaped before it is quoted, or the enclosing quotes
 * would be escaped too.
 */
#include "tasks/ShellPathUtil.h"

#include <QFile>

#include "tasks/ShellPath.h"

QByteArray ShellPathUtil::shelled(const QByteArray& path) { return ShellPath{path}.singleQuoted(); }

QByteArray ShellPathUtil::shelledPath(const QString& path) { return shelled(QFile::encodeName(path)); }

QByteArray ShellPathUtil::appleScriptLiteral(const QByteArray& text) {
  return ShellPath{ShellPath{text}.escapedForAppleScript()}.quoted();
}
