/*
 * Quotes raw bytes for bash or AppleScript, going byte by byte without decoding them.
 */
#include "tasks/ShellPath.h"

// For example, it's becomes 'it'\''s', and an empty value becomes '', still one word.
QByteArray ShellPath::singleQuoted() const {
  QByteArray word;
  word.reserve(value.size() + 8);
  word.append('\'');
  for (char byte : value) {
    // Close the quotes, add an escaped quote outside them, open them again.
    if (byte == '\'')
      word.append("'\\''");
    else
      word.append(byte);
  }
  word.append('\'');
  return word;
}

QByteArray ShellPath::quoted() const { return '"' + value + '"'; }

// One pass handles each input byte once, so a backslash added before a quote is not itself escaped
// again.
QByteArray ShellPath::escapedForAppleScript() const {
  QByteArray escaped;
  escaped.reserve(value.size() + 8);
  for (char byte : value) {
    switch (byte) {
      case '\\':
        escaped.append("\\\\");
        break;
      case '"':
        escaped.append("\\\"");
        break;
      case '\n':
        escaped.append("\\n");
        break;
      case '\r':
        escaped.append("\\r");
        break;
      default:
        escaped.append(byte);
    }
  }
  return escaped;
}
