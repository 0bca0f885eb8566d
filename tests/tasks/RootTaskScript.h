#pragma once

#include <QByteArray>
#include <QString>

#include "tasks/BashScript.h"

// A root task of fixed text, built on the main thread so that tasks started
// one after another reach the loop in that order.
class RootTaskScript : public BashScript {
 public:
  explicit RootTaskScript(QByteArray text, QString reason = {}) : text_(std::move(text)), reason_(std::move(reason)) {}
  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return false; }
  QByteArray buildScript() const override { return text_; }
  QString adminReason() const override { return reason_; }

 private:
  QByteArray text_;
  QString reason_;
};
