#pragma once

#include <QByteArray>

// Text that comes from outside (a path, a file or application name) on its
// way into a script. Bytes in, bytes out: a path is written exactly as the
// file system gave it, whatever its encoding.
struct ShellPath {
  QByteArray value;

  // For the inside of a double-quoted shell word: a backslash before every
  // backslash, double quote, dollar sign and backquote.
  QByteArray escapedForShell() const;
  // The value between double quotes, nothing else changed.
  QByteArray quoted() const;
  // For the inside of an AppleScript string literal: backslash and double
  // quote escaped, line feed written as \n and carriage return as \r, so the
  // literal never spans lines and no line of it can end a here-document.
  QByteArray escapedForAppleScript() const;
};
