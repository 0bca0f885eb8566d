#pragma once

#include <QByteArray>
#include <QList>

#include "tasks/BashScript.h"

// Clears the immutable and the append-only flag of files, as root.
class UnlockSystemLockedFilesScript : public BashScript {
 public:
  explicit UnlockSystemLockedFilesScript(QList<QByteArray> paths) : paths_(std::move(paths)) {}

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override;

  const QList<QByteArray>& paths() const { return paths_; }

 private:
  QList<QByteArray> paths_;
};
