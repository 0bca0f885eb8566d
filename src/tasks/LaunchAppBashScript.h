/*
 * Describes a script that opens a list of items, where a stored type decides how buildScript()
 * writes each line. The factories withNames() and withPaths() fix that type together with the
 * list, and there is no setter for either.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include "tasks/BashScript.h"

// Opens applications by name, or files and applications by path: one `open`
// line each.
class LaunchAppBashScript : public BashScript {
 public:
  // One value covers the whole list, so names and paths need separate scripts.
  enum class ArgumentsType {
    Paths = 0,
    Names = 1
  };

  LaunchAppBashScript(QList<QByteArray> arguments, ArgumentsType argumentTypes)
      : arguments_(std::move(arguments)), argumentTypes_(argumentTypes) {}
  static LaunchAppBashScript withNames(QList<QByteArray> names) { return {std::move(names), ArgumentsType::Names}; }
  static LaunchAppBashScript withPaths(QList<QByteArray> paths) { return {std::move(paths), ArgumentsType::Paths}; }

  bool requireAdminPrivileges() const override { return true; }
  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override;

  const QList<QByteArray>& arguments() const { return arguments_; }
  ArgumentsType argumentTypes() const { return argumentTypes_; }

 private:
  QList<QByteArray> arguments_;
  ArgumentsType argumentTypes_;
};
