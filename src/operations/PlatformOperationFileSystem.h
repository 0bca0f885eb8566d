#pragma once

#include <atomic>

#include "operations/OperationFileSystem.h"
#include "transfer/CopiedLinks.h"
#include "trash/FreedesktopTrash.h"

// The performers' file operations as the platform carries them out: lstat,
// the current user's freedesktop.org Trash, and copies and moves that never
// overwrite. The home Trash is the account's (UserFolders::homeTrash), found
// when this is made.
// One serves one run, whose items keep their hard links among each other.
class PlatformOperationFileSystem : public OperationFileSystem {
 public:
  bool exists(const QByteArray& path) override;
  FileOperationOutcome trashItem(const QByteArray& path) override;
  FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination) override;
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination) override;
  // Records the folder for the sweep at the next start, then removes the
  // hidden copies that processes since gone left in it. A copy into a
  // folder that could not be recorded fails before it begins (a move
  // records its folders itself).
  void prepareDestination(const QByteArray& folder) override;
  void abandonCopying() override { abandon_ = true; }

 private:
  FreedesktopTrash trash_;
  std::atomic<bool> abandon_{false};
  CopiedLinks links_;
  bool destinationRecorded_ = true;
  QString whyUnrecorded_;
};
