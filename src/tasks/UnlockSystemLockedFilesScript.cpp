/*
 * Writes two sudo chattr lines over one path list; "--" keeps a leading dash from reading as an
 * option.
 */
#include "tasks/UnlockSystemLockedFilesScript.h"

#include "tasks/ShellPathUtil.h"

QByteArray UnlockSystemLockedFilesScript::buildScript() const {
  QByteArray words;
  for (const QByteArray& path : paths_) words += ShellPathUtil::shelled(path) + ' ';
  return "sudo chattr -i -- " + words + "\nsudo chattr -a -- " + words;
}
