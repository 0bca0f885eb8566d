#include "tasks/BashSudoLauncherDaemonScript.h"

#include <QFile>

#include "tasks/ShellPathUtil.h"

namespace {

QByteArray standInWords(const QString& folder) {
  QByteArray words;
  for (const char* name : BashSudoLauncherDaemonScript::kStandIns)
    words += ' ' + ShellPathUtil::shelled(QFile::encodeName(folder) + '/' + name);
  return words;
}

}  // namespace

BashSudoLauncherDaemonScript::BashSudoLauncherDaemonScript(const QString& standInsFolder, QByteArray greeting,
                                                           int idleSeconds, std::shared_ptr<RootChannel> channel,
                                                           QString reason)
    : channel_(std::move(channel)), reason_(std::move(reason)) {
  const QByteArray idle = QByteArray::number(idleSeconds);
  bash_ =
      "#!/bin/bash\n"
      "# Runs as root. Input: the application's channel; output: the answers to it.\n"
      "umask 077\n"
      "cd / || exit 1\n"
      "greeting=" +
      ShellPathUtil::shelled(greeting) +
      "\n"
      "# A password sudo did not ask for is still on the way: skip to the greeting.\n"
      "while IFS= read -r line; do\n"
      "    [[ $line == \"$greeting\" ]] && break\n"
      "done\n"
      "[[ $line == \"$greeting\" ]] || exit 1\n"
      "unset line\n"
      "own=$(mktemp -d /tmp/trevant-root.XXXXXXXXXX) || exit 1\n"
      "trap 'rm -rf -- \"$own\"' EXIT\n"
      "mkdir -m 0700 -- \"$own/bin\" \"$own/work\" || exit 1\n"
      "for program in" +
      standInWords(standInsFolder) +
      "; do\n"
      "    [[ -f $program ]] || continue\n"
      "    cp -- \"$program\" \"$own/bin/\" || exit 1\n"
      "done\n"
      "chmod -R go-rwx -- \"$own\" || exit 1\n"
      "export PATH=\"$own/bin:/usr/sbin:/usr/bin:/sbin:/bin\" LC_ALL=C\n"
      "printf '" +
      QByteArray(kReadyLine) +
      "\\n'\n"
      "# Builtins only while tasks come: each task costs one fork, its subshell.\n"
      "while IFS=' ' read -r -t " +
      idle +
      " kind length; do\n"
      "    [[ $kind == task && $length =~ ^[0-9]{1,10}$ ]] || exit 1\n"
      "    text=\n"
      "    (( length == 0 )) || IFS= read -r -d '' -N \"$length\" text\n"
      "    (( ${#text} == length )) || exit 1\n"
      "    printf '%s' \"$text\" > \"$own/work/task.sh\" || exit 1\n"
      "    unset text\n"
      "    ( . \"$own/work/task.sh\" ) < /dev/null > \"$own/work/output\" 2>&1\n"
      "    status=$?\n"
      "    IFS= read -r -d '' output < \"$own/work/output\"\n"
      "    printf 'done %d %d\\n%s' \"$status\" \"${#output}\" \"$output\"\n"
      "    unset output\n"
      "done\n";
}
