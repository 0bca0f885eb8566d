#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "tasks/BashScript.h"

// Several scripts run as one, each in a numbered section. It needs
// administrator rights as soon as one part does.
class CompoundBashScript : public BashScript {
 public:
  void append(std::shared_ptr<BashScript> script);
  void removeAllScripts();
  bool isEmpty() const { return scripts_.empty(); }
  const std::vector<std::shared_ptr<BashScript>>& scripts() const { return scripts_; }

  bool requireAdminPrivileges() const override { return requireAdminPrivileges_; }
  void setRequireAdminPrivileges(bool value) { requireAdminPrivileges_ = value; }
  bool allowBackgroundBuild() const override { return true; }
  // Builds the parts one after another, each on the queue it allows, and
  // waits for each: built on the main thread, a part that allows background
  // building goes to the pool; built elsewhere, a part that needs the main
  // thread waits for it, so the main thread must not be waiting on this.
  QByteArray buildScript() const override;

 private:
  static QByteArray buildPart(const BashScript& part);

  std::vector<std::shared_ptr<BashScript>> scripts_;
  bool requireAdminPrivileges_ = false;
};
