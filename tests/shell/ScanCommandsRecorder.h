/*
 * Stands in for the real receiver of scan commands: the overrides start no scan and append a short
 * text to one list, so a test can compare what was asked for and in which order.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

#include "shell/ScanCommandsReceiver.h"

// Writes down the commands it receives, one line each ("folder /srv").
class ScanCommandsRecorder : public ScanCommandsReceiver {
 public:
  void startScanRootVolume() override { commands.push_back(QStringLiteral("root")); }
  void startScanHomeFolder() override { commands.push_back(QStringLiteral("home")); }
  void startSoftScanHomeFolder(bool soft) override {
    // The two texts keep the flag visible and differ from the plain "home" of startScanHomeFolder.
    commands.push_back(soft ? QStringLiteral("soft home") : QStringLiteral("home if any"));
  }
  void startScanFolder(const QByteArray& path) override {
    commands.push_back(QStringLiteral("folder ") + QFile::decodeName(path));
  }
  // The whole call makes one entry: /a and /b give "folders /a,/b".
  void addFoldersAndScanFirst(const std::vector<QByteArray>& paths) override {
    QStringList names;
    for (const QByteArray& path : paths) names << QFile::decodeName(path);
    commands.push_back(QStringLiteral("folders ") + names.join(QLatin1Char(',')));
  }
  void switch2BiggestTable() override { commands.push_back(QStringLiteral("biggest")); }
  void copy() override { commands.push_back(QStringLiteral("copy")); }

  std::vector<QString> commands;
};
