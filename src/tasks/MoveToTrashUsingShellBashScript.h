#pragma once

#include <QByteArray>
#include <QList>

#include "platform/FreedesktopTrash.h"
#include "tasks/BashScript.h"

// Moves items into their Trash as root, through the `trevant-trash`
// stand-in, which clears the flags that would stop the move. The owner of
// the Trash is fixed when the script is made: the user who asked, never the
// root that runs it.
class MoveToTrashUsingShellBashScript : public BashScript {
 public:
  static constexpr const char* kTrashProgram = "trevant-trash";

  // The current user's Trash, and the stand-ins beside the application.
  explicit MoveToTrashUsingShellBashScript(QList<QByteArray> paths);
  // The Trash of `owner`, and `trevant-trash` in `standInsFolder`.
  MoveToTrashUsingShellBashScript(QList<QByteArray> paths, const FreedesktopTrash& owner,
                                  const QByteArray& standInsFolder);

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return allowBackgroundBuild_; }
  void setAllowBackgroundBuild(bool value) { allowBackgroundBuild_ = value; }
  // `contents`, a line feed, then one `movetotrash` call per path, each on
  // a line of its own; no final line feed.
  QByteArray buildScript() const override;

  const QList<QByteArray>& paths() const { return paths_; }
  // The owner's ids and Trash, and the `movetotrash` function.
  const QByteArray& contents() const { return contents_; }

 private:
  QByteArray contents_;
  QList<QByteArray> paths_;
  bool allowBackgroundBuild_ = true;
};
