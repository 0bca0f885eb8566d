#pragma once

#include <QByteArray>
#include <QList>

#include "tasks/BashScript.h"

// Deletes items for good, as root. The immutable and append-only flags that
// would stop the deletion are cleared first, on each item and on its parent
// folder; a parent's flags are set back once its items are gone. `rm` stays
// on the item's own file system: whatever is mounted below an item is left
// alone. The file system is read when the text is built, not before.
class RemovePermanentlyBashScript : public BashScript {
 public:
  explicit RemovePermanentlyBashScript(QList<QByteArray> paths) : paths_(std::move(paths)) {}

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override;

  const QList<QByteArray>& paths() const { return paths_; }

 private:
  QList<QByteArray> paths_;
};
