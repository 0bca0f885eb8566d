#pragma once

#include <QByteArray>
#include <QString>

// Text as one word of shell text that the shell takes literally, blanks and
// line breaks included, in whatever locale the shell reads it.
class ShellPathUtil {
 public:
  // The path in single quotes (see ShellPath::singleQuoted).
  static QByteArray shelled(const QByteArray& path);
  // A path held as text: its local 8-bit form, the bytes the file system uses.
  static QByteArray shelledPath(const QString& path);
  // A string literal for AppleScript text: the value escaped and quoted.
  static QByteArray appleScriptLiteral(const QByteArray& text);
};
