/*
 * Starts this same test program again as a child through /proc/self/exe, narrowed by a gtest
 * filter. start only launches it, passes also waits and reduces the outcome to a bool, and
 * temporaryFoldersFailing makes one run per prepared TMPDIR, keeping the captured output of those
 * that did not pass.
 */
#include "NewTestRun.h"

#include <sys/stat.h>

#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

constexpr int kNewRunLimitMs = 60000;

// A socket address holds a path of at most 107 bytes.
constexpr size_t kLongPath = 110;

struct TemporaryFolderKind {
  const char* what;
  std::string path;
  mode_t mode;
};

// Made in `base`, which others may enter.
std::vector<TemporaryFolderKind> temporaryFolderKinds(const TempDir& base) {
  std::string longPath = base.file("a-temporary-folder-with-a-long-path");
  // Pads the path with x to 110 bytes; the max keeps a path that is already longer from being cut.
  longPath.resize(std::max(longPath.size(), kLongPath), 'x');
  return {{"a folder only root may enter", base.file("private"), 0700},
          {"root's folder others may enter but not write", base.file("entered"), 0755},
          {"a folder everyone may write, as /tmp", base.file("shared"), 01777},
          {"a long path", longPath, 0755}};
}

}  // namespace

void NewTestRun::start(QProcess& run, const QProcessEnvironment& environment, const QString& filter) {
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=") + filter});
}

QStringList NewTestRun::temporaryFoldersFailing(const QString& filter) {
  TempDir base;
  ::chmod(base.path().c_str(), 0755);
  QStringList failing;
  for (const TemporaryFolderKind& kind : temporaryFolderKinds(base)) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(kind.path));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // mkdir's mode is reduced by the umask (01777 under 022 gives 01755), so chmod sets it again
    // in full.
    const bool made = ::mkdir(kind.path.c_str(), kind.mode) == 0 && ::chmod(kind.path.c_str(), kind.mode) == 0;
    if (made) run.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=") + filter});
    // A folder that could not be made leaves the run unstarted and is listed as failing.
    const bool ended = made && run.waitForFinished(kNewRunLimitMs) && run.exitStatus() == QProcess::NormalExit;
    const QByteArray output = run.readAll();
    // gtest exits with 0 when tests are skipped, so skips have to be found in the output.
    if (!ended || run.exitCode() != 0 || output.contains("[  SKIPPED ]")) {
      failing << QStringLiteral("under %1 (%2):\n%3").arg(QString::fromLatin1(kind.what), QString::fromStdString(kind.path), QString::fromLocal8Bit(output));
    }
  }
  return failing;
}

bool NewTestRun::passes(const QProcessEnvironment& environment, const QString& filter) {
  QProcess run;
  start(run, environment, filter);
  // On a timeout this gives false, and the destructor of run kills the child.
  return run.waitForFinished(kNewRunLimitMs) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}
