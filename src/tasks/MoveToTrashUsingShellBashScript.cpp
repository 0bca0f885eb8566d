/*
 * Builds a bash script that has root move chosen items to one user's Trash, or hand over items
 * already there. The constructor fixes the first part, with the owner's ids, the Trash path and
 * the movetotrash function; buildScript() adds one call per item. Inside the function the
 * positional arguments become options for the trash program, sent through a pipe. The argument
 * order in buildScript() and the numbering in the function must change together.
 */
#include "tasks/MoveToTrashUsingShellBashScript.h"

#include "tasks/ChosenItemsText.h"
#include "tasks/RootHelperAnswers.h"
#include "tasks/ShellPathUtil.h"

namespace {

// The text ends at the closing brace without a line feed; buildScript() adds it.
QByteArray trashScriptContentsFor(const FreedesktopTrash& owner) {
  QByteArray text;
  text += "# The Trash of the user who asked, fixed when this script was made: the\n";
  text += "# account that runs it is root.\n";
  text += "uid=" + QByteArray::number(owner.ownerUid()) + '\n';
  text += "gid=" + QByteArray::number(owner.ownerGid()) + '\n';
  text += "userTrash=" + ShellPathUtil::shelled(owner.homeTrash()) + '\n';
  text += "\n";
  text += "function movetotrash () {\n";
  text += "  # $1 is the path, $2 the identity (device:inode) the user chose it with,\n";
  text += "  # $3 the identity of the folder the scan read it in and $4 when the scan\n";
  text += "  # began (either may be empty). $5, empty for a move, is the change time\n";
  text += "  # the user's own move into her Trash stamped on an item that was another\n";
  text += "  # user's: $1 is then its path in the Trash, nothing moves, and what of it\n";
  text += "  # was its owner's and has not changed since is handed over to her. $6,\n";
  text += "  # for such an item that was hers already, is the other user whose entries\n";
  text += "  # in it are handed over. $7 is what the scan read below the item (inode\n";
  text += "  # numbers): root gives her nothing else. They reach the program on its standard input,\n";
  text += "  # NUL-separated, never on its command line, which every user can read.\n";
  text += "  # The trash program takes these steps for the path:\n";
  text += "  # open the parent and check that the entry is still the chosen object\n";
  text += "  # determine whether we should be putting this in a volume-specific .Trashes or user's .Trash\n";
  text += "  # create the trash folder if necessary\n";
  text += "  # move the file to the trash\n";
  text += "  # determine if the filename has an extension\n";
  text += "  # keep incrementing a number to append to the filename\n";
  text += "  #move the file to the trash with the new name\n";
  // The array keeps each value one word, even with spaces in it.
  text += "  local words=(--uid \"$uid\" --gid \"$gid\" --home-trash \"$userTrash\" --expect \"$2\")\n";
  // An option is added only for a value that is there. Written with ||, the line succeeds in both
  // cases.
  text += "  [[ -z $3 ]] || words+=(--expect-folder \"$3\")\n";
  text += "  [[ -z $4 ]] || words+=(--scan-began \"$4\")\n";
  text += "  [[ -z $5 ]] || words+=(--hand-over-since \"$5\")\n";
  text += "  [[ -z $6 ]] || words+=(--former-owner \"$6\")\n";
  text += "  [[ -z $7 ]] || words+=(--scanned \"$7\")\n";
  // printf repeats its format for each argument, so each one ends in its own NUL: --uid and 1000
  // are sent as two separate items. As printf is built into bash, the values show up in no
  // process's argument list. The "--" parts the path from the options.
  text += QByteArray("  printf '%s\\0' \"${words[@]}\" -- \"$1\" | ") + MoveToTrashUsingShellBashScript::kTrashProgram + '\n';
  text += "}";
  return text;
}

}  // namespace

MoveToTrashUsingShellBashScript::MoveToTrashUsingShellBashScript(ChosenItems items)
    : MoveToTrashUsingShellBashScript(std::move(items), FreedesktopTrash()) {}

// The owner is read here and not kept; the script carries its values as text.
MoveToTrashUsingShellBashScript::MoveToTrashUsingShellBashScript(ChosenItems items, const FreedesktopTrash& owner)
    : contents_(trashScriptContentsFor(owner)), items_(std::move(items)) {}

QByteArray MoveToTrashUsingShellBashScript::buildScript() const {
  QByteArray text = contents_ + '\n';
  for (const ChosenItem& item : items_) {
    // The seven arguments stand in the order the function numbers them, and a missing value is
    // passed as empty text so that later ones keep their places. The former owner is passed only
    // with a hand-over time, and the scanned entries only with a scan start. The line feed comes
    // first, so the script ends without one.
    text += "\nmovetotrash " + ShellPathUtil::shelled(item.path) + ' ' + ShellPathUtil::shelled(item.identity.text()) +
            ' ' + ShellPathUtil::shelled(item.folder ? item.folder->text() : QByteArray()) + ' ' +
            ShellPathUtil::shelled(item.scanBegan ? item.scanBegan->text() : QByteArray()) + ' ' +
            ShellPathUtil::shelled(item.handOverSince ? item.handOverSince->text() : QByteArray()) + ' ' +
            ShellPathUtil::shelled(item.handOverSince && item.formerOwner ? QByteArray::number(*item.formerOwner)
                                                                          : QByteArray()) +
            ' ' + ShellPathUtil::shelled(item.scanBegan && item.scannedEntries ? item.scannedEntries->inodesText() : QByteArray());
  }
  return text;
}

QHash<QByteArray, QByteArray> MoveToTrashUsingShellBashScript::trashedPaths(const QByteArray& output) {
  return RootHelperAnswers::parse(output).trashedPaths();
}

// Sorts the items by whether they carry a hand-over time, then names only the kinds that occur.
// Two items to move and one to hand over give the last sentence with both counts; an empty list
// gives the first.
QString MoveToTrashUsingShellBashScript::adminReason() const {
  ChosenItems moved;
  ChosenItems handedOver;
  for (const ChosenItem& item : items_) (item.handOverSince ? handedOver : moved).append(item);
  if (handedOver.isEmpty())
    return QStringLiteral("Moving %1 to the Trash needs administrator rights.").arg(ChosenItemsText::count(moved));
  if (moved.isEmpty())
    return QStringLiteral("Making %1 in the Trash yours needs administrator rights.")
        .arg(ChosenItemsText::count(handedOver));
  return QStringLiteral("Moving %1 to the Trash and making %2 in it yours needs administrator rights.")
      .arg(ChosenItemsText::count(moved), ChosenItemsText::count(handedOver));
}
