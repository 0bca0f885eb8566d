#pragma once

#include <QByteArray>
#include <QList>

#include "tasks/BashScript.h"

// Kills processes as root with one `kill -9` line.
class PkillBashScript : public BashScript {
 public:
  // Keeps, in order, only the texts that are positive decimal integers a
  // process identifier can hold: anything else would go into a root shell
  // line as syntax.
  static PkillBashScript initWithPIDs(const QList<QByteArray>& processPIDs);
  // The user's running processes whose command name equals one of `names`
  // exactly, read now.
  static PkillBashScript initWithProcesses(const QList<QByteArray>& names);

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override;

  const QList<QByteArray>& processPIDs() const { return processPIDs_; }

 private:
  explicit PkillBashScript(QList<QByteArray> processPIDs) : processPIDs_(std::move(processPIDs)) {}

  QList<QByteArray> processPIDs_;
};
