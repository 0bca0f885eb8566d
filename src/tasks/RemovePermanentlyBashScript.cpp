#include "tasks/RemovePermanentlyBashScript.h"

#include <QSet>

#include "files/FileStatus.h"
#include "tasks/ChosenItemsText.h"
#include "tasks/ShellPathUtil.h"

namespace {

// "a/" and "a" name one entry; the program takes the bare form.
QByteArray removalPathWithoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

}  // namespace

QByteArray RemovePermanentlyBashScript::buildScript() const {
  QByteArray text;
  QSet<QByteArray> seen;
  for (const ChosenItem& item : items_) {
    const QByteArray path = removalPathWithoutTrailingSlashes(item.path);
    if (seen.contains(path)) continue;
    seen.insert(path);
    if (!FileStatus::exists(path)) continue;
    // The words reach the program on its standard input, never on its
    // command line, which every user can read.
    text += "printf '%s\\0' --uid " + QByteArray::number(user_) + " --expect " + ShellPathUtil::shelled(item.identity.text());
    if (item.folder) text += " --expect-folder " + ShellPathUtil::shelled(item.folder->text());
    if (item.scanBegan) text += " --scan-began " + ShellPathUtil::shelled(item.scanBegan->text());
    text += " -- " + ShellPathUtil::shelled(path) + " | " + kRemoveProgram + '\n';
  }
  return text;
}

QString RemovePermanentlyBashScript::adminReason() const {
  return QStringLiteral("Deleting %1 for good needs administrator rights.").arg(ChosenItemsText::count(items_));
}
