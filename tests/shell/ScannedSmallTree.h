#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <string>

#include "EventLoop.h"
#include "TempDir.h"
#include "runtime/NotificationCenter.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/NoScannedVolumeViewController.h"

// Writes a file of `blocks` 4 KiB blocks.
inline void writeBlocksFile(const std::string& path, int blocks) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(QByteArray(blocks * 4096, 'j')), blocks * 4096);
}

// Fills `dir` with docs/report.pdf (30 blocks), movie.mp4 (90) and
// notes.txt (2) and has the shown window scan it, until the walk and the
// right pane's slide have ended.
inline void scanSmallTree(MainNib& nib, TempDir& dir) {
  dir.makeDir("docs");
  ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir.file("docs/report.pdf"), 30));
  ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir.file("movie.mp4"), 90));
  ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir.file("notes.txt"), 2));
  processEventsFor(20);
  bool ended = false;
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
  nib.treeController()->doScanFolder(QByteArray::fromStdString(dir.path()));
  // The walk ends once the progress bar has run to its end.
  ASSERT_TRUE(processEventsUntil(
      [&] { return ended && !nib.treeController()->isProcessing() && !nib.rightPane()->isAnimating(); }, 60000));
  processEventsFor(20);
}
