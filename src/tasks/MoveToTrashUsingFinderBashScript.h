#pragma once

#include <QByteArray>
#include <QList>

#include "tasks/BashScript.h"

// Has the file manager's scripting move items to the Trash as the user,
// after unlocking locked items and locked parent folders. The text is a row
// of osascript here-documents: at most one unlock block for the parents,
// then one delete block per `kBatchSize` existing items; an error ends its
// block only and becomes one error marker.
class MoveToTrashUsingFinderBashScript : public BashScript {
 public:
  static constexpr int kBatchSize = 10000;

  explicit MoveToTrashUsingFinderBashScript(QList<QByteArray> paths) : paths_(std::move(paths)) {}

  bool requireAdminPrivileges() const override { return false; }
  bool allowBackgroundBuild() const override { return true; }
  // Empty when no item exists and no parent is locked. Reads the file
  // system: items that are gone are left out.
  QByteArray buildScript() const override;

  const QList<QByteArray>& paths() const { return paths_; }

 private:
  QList<QByteArray> paths_;
};
