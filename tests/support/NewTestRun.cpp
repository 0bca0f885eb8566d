#include "NewTestRun.h"

#include <QStringList>

namespace {

constexpr int kNewRunLimitMs = 60000;

}  // namespace

void NewTestRun::start(QProcess& run, const QProcessEnvironment& environment, const QString& filter) {
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=") + filter});
}

bool NewTestRun::passes(const QProcessEnvironment& environment, const QString& filter) {
  QProcess run;
  start(run, environment, filter);
  return run.waitForFinished(kNewRunLimitMs) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}
