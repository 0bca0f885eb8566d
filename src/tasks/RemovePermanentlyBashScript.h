#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QByteArray>

#include "tasks/BashScript.h"
#include "tasks/ChosenItem.h"

// Deletes items for good, as root, through the `trevant-remove` program,
// called by its bare name (the root loop runs only its own copies), for the
// user who asked: links of theirs on an item's path are followed, links of
// other users' are not. For each item the program opens the parent folder
// (name by name), checks that the entry there is
// still the object the user chose, clears the immutable and append-only
// flags of the item and of that folder, removes the item and sets the
// folder's flags back; an entry that is another object is left alone. The
// file system is read when the text is built, not before: a path with
// nothing at it by then gets no line.
class RemovePermanentlyBashScript : public BashScript {
 public:
  static constexpr const char* kRemoveProgram = "trevant-remove";

  // For the current user.
  explicit RemovePermanentlyBashScript(ChosenItems items) : RemovePermanentlyBashScript(std::move(items), ::getuid()) {}
  RemovePermanentlyBashScript(ChosenItems items, uid_t user) : items_(std::move(items)), user_(user) {}

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return true; }
  // One line per distinct path that has an entry, in the order first given,
  // handing `--uid <user> --expect <identity> [--expect-folder <identity>]
  // [--scan-began <moment>] -- <path>` to `trevant-remove` on its standard
  // input, NUL-separated.
  QByteArray buildScript() const override;

  // "Moving 3 items to the Trash needs administrator rights."
  QString adminReason() const override;
  const ChosenItems& items() const { return items_; }

 private:
  ChosenItems items_;
  uid_t user_;
};
