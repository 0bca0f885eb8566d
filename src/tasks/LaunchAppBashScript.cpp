#include "tasks/LaunchAppBashScript.h"

#include "tasks/ShellPathUtil.h"

// A name is the argument of -a, so it is never read as an option; a path
// follows "--" for the same reason.
QByteArray LaunchAppBashScript::buildScript() const {
  const QByteArray command = argumentTypes_ == ArgumentsType::Names ? "open -a " : "open -- ";
  QByteArray text;
  for (const QByteArray& argument : arguments_) text += command + ShellPathUtil::shelled(argument) + '\n';
  return text;
}
