#include "tasks/BashSudoLauncherDaemonScript.h"

#include "tasks/ShellPathUtil.h"

BashSudoLauncherDaemonScript::BashSudoLauncherDaemonScript(const BashSudoLauncherPathSettings& pathSettings,
                                                           qint64 applicationPid) {
  const QByteArray termination = ShellPathUtil::shelledPath(pathSettings.terminationURL);
  const QByteArray folder = ShellPathUtil::shelledPath(pathSettings.conversationURL);
  const QByteArray script = ShellPathUtil::shelledPath(pathSettings.scriptURL);
  const QByteArray completion = ShellPathUtil::shelledPath(pathSettings.completionURL);
  const QByteArray temp = ShellPathUtil::shelledPath(pathSettings.tempOutputURL);
  const QByteArray pid = QByteArray::number(applicationPid);
  bash_ = "#!/bin/bash\n"
          "shouldStayAlive=true\n"
          "while [[ \"$shouldStayAlive\" = true ]]; do\n"
          "    if [ -f " + termination + " ] || [ ! -d " + folder + " ] || ! kill -0 " + pid + " 2>/dev/null; then\n"
          "        shouldStayAlive=false\n"
          "    else\n"
          "        if [ -f " + script + " ] && [ ! -L " + script + " ]; then\n"
          "            /bin/bash -- " + script + " " + completion + " " + temp + "\n"
          "            rm -f -- " + script + "\n"
          "        else\n"
          "            sleep 0.2\n"
          "        fi\n"
          "    fi\n"
          "done\n"
          "rm -f -- \"$0\"\n"
          "rm -rf " + folder;
}
