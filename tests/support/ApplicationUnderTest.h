#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include "TempDir.h"

// Prepares `process` to run the application as a user starts it, in a home
// of its own inside `dir` ("home", with "home/config" and "home/data" as its
// configuration and data folders, and "runtime" as its private runtime
// folder), offscreen.
inline void prepareApplicationUnderTest(QProcess& process, const TempDir& dir) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString runtime = QString::fromStdString(dir.file("runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(dir.file("home")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir.file("home/config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dir.file("home/data")));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

// Stops the application when a test left it running.
inline void stopApplicationUnderTest(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.kill();
  process.waitForFinished(5000);
}
