#pragma once

#include <QByteArray>
#include <QHash>

#include "tasks/BashScript.h"
#include "tasks/ChosenItem.h"
#include "trash/FreedesktopTrash.h"

// Moves items into their Trash as root, through the `trevant-trash`
// program, which clears the flags that would stop the move. The owner of
// the Trash is fixed when the script is made: the user who asked, never the
// root that runs it; the program opens (and makes) that user's home Trash
// with the user's own rights only, so the folder named here leads root
// nowhere the user could not go. Each item travels with the identity it was
// chosen with; the program moves the entry under its opened parent only
// while it is still that object, so a folder swapped for a link on the way
// leads nowhere. An item the user's own rights already moved into her Trash,
// where it stays another user's, is not moved again: the program hands over
// to her what of it was its owner's and has not changed since her move.
// The program is called by its bare name: the root loop runs only
// the copies it made in a folder of its own, first on its PATH.
class MoveToTrashUsingShellBashScript : public BashScript {
 public:
  static constexpr const char* kTrashProgram = "trevant-trash";

  // The current user's Trash.
  explicit MoveToTrashUsingShellBashScript(ChosenItems items);
  // The Trash of `owner`.
  MoveToTrashUsingShellBashScript(ChosenItems items, const FreedesktopTrash& owner);

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return allowBackgroundBuild_; }
  void setAllowBackgroundBuild(bool value) { allowBackgroundBuild_ = value; }
  // `contents`, a line feed, then one `movetotrash` call per item (path,
  // identity, its folder's identity, when the scan began and the moment
  // from which nothing in an item the user already moved into her Trash is
  // handed over, the last three empty when unknown or, for the last, for an
  // item to move), each on a line of its own; no final line feed.
  QByteArray buildScript() const override;

  // The path in the Trash of each item the program's lines in `output` (a
  // run of this script) report trashed, by the item's path as handed over.
  static QHash<QByteArray, QByteArray> trashedPaths(const QByteArray& output);

  // "Moving 3 items to the Trash needs administrator rights.", saying also
  // how many items already in the Trash are to be made the user's.
  QString adminReason() const override;
  const ChosenItems& items() const { return items_; }
  // The owner's ids and Trash, and the `movetotrash` function.
  const QByteArray& contents() const { return contents_; }

 private:
  QByteArray contents_;
  ChosenItems items_;
  bool allowBackgroundBuild_ = true;
};
