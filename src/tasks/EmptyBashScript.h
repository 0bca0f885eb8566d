/*
 * Gives a do-nothing script whose answers about privileges and background building are simply the
 * values last stored. The constructor asks for both, so neither flag is left unset, and changing
 * them later does not affect the text.
 */
#pragma once

#include "tasks/BashScript.h"

// The smallest script: a comment line, with both flags settable.
class EmptyBashScript : public BashScript {
 public:
  EmptyBashScript(bool requireAdminPrivileges, bool allowBackgroundBuild)
      : requireAdminPrivileges_(requireAdminPrivileges), allowBackgroundBuild_(allowBackgroundBuild) {}

  bool requireAdminPrivileges() const override { return requireAdminPrivileges_; }
  void setRequireAdminPrivileges(bool value) { requireAdminPrivileges_ = value; }
  bool allowBackgroundBuild() const override { return allowBackgroundBuild_; }
  void setAllowBackgroundBuild(bool value) { allowBackgroundBuild_ = value; }
  QByteArray buildScript() const override;

 private:
  bool requireAdminPrivileges_;
  bool allowBackgroundBuild_;
};
