#pragma once

#include <QByteArray>

// Text that comes from outside (a path, a file or application name) on its
// way into a script. Bytes in, bytes out: a path is written exactly as the
// file system gave it, whatever its encoding.
struct ShellPath {
  QByteArray value;

  // One shell word that bash takes literally in every locale: the value
  // between single quotes, each single quote in it written as '\''. Inside
  // single quotes bash looks for nothing but the closing quote, and no
  // multibyte character of GBK, Big5 or Shift-JIS has 0x27 as a trail byte,
  // whereas some end in 0x5C and would swallow a backslash escape.
  QByteArray singleQuoted() const;
  // The value between double quotes, nothing else changed: the shape of an
  // AppleScript string literal, never of a shell word.
  QByteArray quoted() const;
  // For the inside of an AppleScript string literal: backslash and double
  // quote escaped, line feed written as \n and carriage return as \r, so the
  // literal never spans lines and no line of it can end a here-document.
  QByteArray escapedForAppleScript() const;
};
