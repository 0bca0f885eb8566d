/*
 * Probes for POSIX access lists through their extended attribute, and changes them by running the
 * setfacl program.
 */
#include "AccessListSetting.h"

#include <sys/xattr.h>

#include <QProcess>
#include <QString>
#include <cerrno>

namespace AccessListSetting {

bool isKeptAt(const std::string& path) {
  // Size 0 asks only for the attribute's length. A file without a list fails with ENODATA, which
  // still counts as kept.
  return ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0 || errno != EOPNOTSUPP;
}

std::string add(const std::string& path, const std::string& entries) {
  QProcess setfacl;
  setfacl.start("setfacl", {"-m", QString::fromStdString(entries), "--", QString::fromStdString(path)});
  // No time limit applies, so false here means setfacl never started.
  if (!setfacl.waitForFinished(-1)) return "setfacl could not run (the acl package, which scripts/install-deps.sh installs)";
  if (setfacl.exitStatus() == QProcess::NormalExit && setfacl.exitCode() == 0) return {};
  const std::string said = setfacl.readAllStandardError().trimmed().toStdString();
  return "setfacl -m " + entries + " failed" + (said.empty() ? std::string() : ": " + said);
}

}  // namespace AccessListSetting
