#pragma once

#include <QByteArray>
#include <cerrno>

// What one file operation came to: errno 0 and the path of what it made or
// moved, or the errno of the refusal and the path it concerned (the item
// itself, or an entry inside it).
struct FileOperationOutcome {
  int errnum = 0;
  QByteArray path;
  // A move that left its item whole where it was because the item was
  // written or changed while it was copied (errno EAGAIN): the user is told
  // so rather than given the errno's text.
  bool sourceChanged = false;
  // An item that was not copied or moved across file systems because a
  // file system is mounted inside it (errno EXDEV; the path is the mount
  // point): the user is told so rather than given the errno's text.
  bool holdsMount = false;
  // A move across file systems that did not begin because the folders it
  // works in could not be recorded for the sweep (the settings could not be
  // saved): the user is told so rather than given the errno's text.
  bool foldersUnrecorded = false;
  // A refused item that went back beside its own name, under this one,
  // its own being taken by then; empty when it went back under its own.
  QByteArray putBackAs = {};

  bool succeeded() const { return errnum == 0; }
  static FileOperationOutcome success(QByteArray made) { return {0, std::move(made)}; }
  static FileOperationOutcome failure(int errnum, QByteArray concerned) { return {errnum, std::move(concerned)}; }
  static FileOperationOutcome changedWhileCopied(QByteArray source) { return {EAGAIN, std::move(source), true}; }
  static FileOperationOutcome unrecorded(QByteArray source) { return {EIO, std::move(source), false, false, true}; }
  // The failure of a walk of an item's tree, which ends with EXDEV at a
  // mounted file system below the item (FolderTreeWalk).
  static FileOperationOutcome walkFailure(int errnum, QByteArray concerned) {
    return {errnum, std::move(concerned), false, errnum == EXDEV};
  }
};
