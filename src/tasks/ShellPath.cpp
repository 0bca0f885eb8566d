#include "tasks/ShellPath.h"

QByteArray ShellPath::escapedForShell() const {
  QByteArray escaped;
  escaped.reserve(value.size() + 8);
  for (char byte : value) {
    if (byte == '\\' || byte == '"' || byte == '$' || byte == '`') escaped.append('\\');
    escaped.append(byte);
  }
  return escaped;
}

QByteArray ShellPath::quoted() const { return '"' + value + '"'; }

QByteArray ShellPath::escapedForAppleScript() const {
  QByteArray escaped;
  escaped.reserve(value.size() + 8);
  for (char byte : value) {
    switch (byte) {
      case '\\': escaped.append("\\\\"); break;
      case '"': escaped.append("\\\""); break;
      case '\n': escaped.append("\\n"); break;
      case '\r': escaped.append("\\r"); break;
      default: escaped.append(byte);
    }
  }
  return escaped;
}
