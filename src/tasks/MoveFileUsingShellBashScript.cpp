/*
 * Writes the copy line; "--" keeps a leading dash from starting an option.
 */
#include "tasks/MoveFileUsingShellBashScript.h"

#include "tasks/ShellPathUtil.h"

QByteArray MoveFileUsingShellBashScript::buildScript() const {
  return "cp -a -- " + ShellPathUtil::shelled(fromPath_) + ' ' + ShellPathUtil::shelled(toPath_);
}
