/*
 * Holds the two paths of a copy that needs administrator rights; the source stays where it is,
 * since the command only copies. The paths are set by the constructor, while the background flag
 * starts true and can be changed later.
 */
#pragma once

#include <QByteArray>

#include "tasks/BashScript.h"

// Copies a file with its attributes, as root: one `cp -a` line.
class MoveFileUsingShellBashScript : public BashScript {
 public:
  MoveFileUsingShellBashScript(QByteArray fromPath, QByteArray toPath)
      : fromPath_(std::move(fromPath)), toPath_(std::move(toPath)) {}

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return allowBackgroundBuild_; }
  void setAllowBackgroundBuild(bool value) { allowBackgroundBuild_ = value; }
  QByteArray buildScript() const override;

  const QByteArray& fromPath() const { return fromPath_; }
  const QByteArray& toPath() const { return toPath_; }

 private:
  QByteArray fromPath_;
  QByteArray toPath_;
  bool allowBackgroundBuild_ = true;
};
