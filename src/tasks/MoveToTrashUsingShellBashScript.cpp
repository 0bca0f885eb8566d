#include "tasks/MoveToTrashUsingShellBashScript.h"

#include <QFile>

#include "tasks/BashSudoLauncher.h"
#include "tasks/ShellPathUtil.h"

namespace {

QByteArray contentsFor(const FreedesktopTrash& owner, const QByteArray& standInsFolder) {
  QByteArray text;
  text += "# The Trash of the user who asked, fixed when this script was made: the\n";
  text += "# account that runs it is root.\n";
  text += "uid=" + QByteArray::number(owner.ownerUid()) + '\n';
  text += "gid=" + QByteArray::number(owner.ownerGid()) + '\n';
  text += "userTrash=" + ShellPathUtil::shelled(owner.homeTrash()) + '\n';
  text += "trashProgram=" + ShellPathUtil::shelled(standInsFolder + '/' + MoveToTrashUsingShellBashScript::kTrashProgram) +
          '\n';
  text += "\n";
  text += "function movetotrash () {\n";
  text += "  local path\n";
  text += "  for path in \"$@\"; do\n";
  text += "    # The trash program takes these steps for the path:\n";
  text += "    # determine whether we should be putting this in a volume-specific .Trashes or user's .Trash\n";
  text += "    # create the trash folder if necessary\n";
  text += "    # move the file to the trash\n";
  text += "    # determine if the filename has an extension\n";
  text += "    # keep incrementing a number to append to the filename\n";
  text += "    #move the file to the trash with the new name\n";
  text += "    \"$trashProgram\" --uid \"$uid\" --gid \"$gid\" --home-trash \"$userTrash\" -- \"$path\"\n";
  text += "  done\n";
  text += "}";
  return text;
}

}  // namespace

MoveToTrashUsingShellBashScript::MoveToTrashUsingShellBashScript(QList<QByteArray> paths)
    : MoveToTrashUsingShellBashScript(std::move(paths), FreedesktopTrash(),
                                      QFile::encodeName(BashSudoLauncher::defaultStandInsFolder())) {}

MoveToTrashUsingShellBashScript::MoveToTrashUsingShellBashScript(QList<QByteArray> paths,
                                                                 const FreedesktopTrash& owner,
                                                                 const QByteArray& standInsFolder)
    : contents_(contentsFor(owner, standInsFolder)), paths_(std::move(paths)) {}

QByteArray MoveToTrashUsingShellBashScript::buildScript() const {
  QByteArray text = contents_ + '\n';
  for (const QByteArray& path : paths_) text += "\nmovetotrash " + ShellPathUtil::shelled(path);
  return text;
}
