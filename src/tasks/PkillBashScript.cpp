/*
 * Writes a kill line from identifiers that were checked as text or read from running processes, so
 * only numbers reach the shell.
 */
#include "tasks/PkillBashScript.h"

#include <climits>

#include "runtime/UserProcesses.h"

namespace {
bool isProcessIdentifier(const QByteArray& text) {
  // INT_MAX, 2147483647, has ten digits, so longer text is refused before the conversion below
  // could overflow.
  if (text.isEmpty() || text.size() > 10) return false;
  for (char digit : text)
    if (digit < '0' || digit > '9') return false;
  qulonglong value = text.toULongLong();
  // 0 is refused because kill would signal its whole process group.
  return value > 0 && value <= qulonglong(INT_MAX);
}
}  // namespace

PkillBashScript PkillBashScript::initWithPIDs(const QList<QByteArray>& processPIDs) {
  QList<QByteArray> kept;
  // Writing the number anew drops leading zeros: "0042" becomes "42".
  for (const QByteArray& text : processPIDs)
    if (isProcessIdentifier(text)) kept.append(QByteArray::number(text.toULongLong()));
  return PkillBashScript(kept);
}

PkillBashScript PkillBashScript::initWithProcesses(const QList<QByteArray>& names) {
  QList<QByteArray> found;
  for (pid_t pid : UserProcesses::named(names)) found.append(QByteArray::number(pid));
  return PkillBashScript(found);
}

QByteArray PkillBashScript::buildScript() const {
  QByteArray text = "kill -9 ";
  for (const QByteArray& pid : processPIDs_) text += pid + ' ';
  return text;
}
