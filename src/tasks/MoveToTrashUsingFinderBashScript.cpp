/*
 * Writes AppleScript, wrapped for bash, that has Finder delete items, which puts them in the
 * Trash. buildScript() drops duplicates, collects the parent folders and writes their unlock block
 * before the delete blocks, because entries cannot be taken out of a locked folder. The helpers
 * append to one shared builder, and each openBlock() needs its closeBlock(), or the here-document
 * stays open. Existence and locks are read while the text is built, not when it runs.
 */
#include "tasks/MoveToTrashUsingFinderBashScript.h"

#include <QSet>

#include "files/FileImmutability.h"
#include "files/FileStatus.h"
#include "runtime/PathBytes.h"
#include "tasks/AppleScriptInBash.h"
#include "tasks/ShellPathUtil.h"

namespace {

using Command = AppleScriptInBash::Command;

// Distinct paths, in the order first met.
QList<QByteArray> distinct(const QList<QByteArray>& paths) {
  QList<QByteArray> result;
  QSet<QByteArray> seen;
  for (const QByteArray& path : paths) {
    if (seen.contains(path)) continue;
    seen.insert(path);
    result.append(path);
  }
  return result;
}

// Flags that cannot be read count as not locked.
bool isLocked(const QByteArray& path) {
  const auto flags = FileImmutability::of(path);
  return flags && (flags->immutable || flags->appendOnly);
}

void appendPosixFile(AppleScriptInBash& builder, const QByteArray& path) {
  builder.append("set posixFile to " + ShellPathUtil::appleScriptLiteral(path) + " as POSIX file");
}

// Relies on appendPosixFile() having just set posixFile.
void appendUnlock(AppleScriptInBash& builder) {
  builder.append("set fItem to item posixFile");
  builder.append("set locked of fItem to false");
}

void openBlock(AppleScriptInBash& builder) {
  Command::beginHereDocument(builder);
  Command::beginTry(builder);
  Command::beginTellFinder(builder);
}

void closeBlock(AppleScriptInBash& builder) {
  Command::endTell(builder);
  Command::endTry(builder);
  Command::endHereDocument(builder);
}

// The block is opened at the first locked parent, so none is written when no parent is locked.
void appendUnlockBlock(AppleScriptInBash& builder, const QList<QByteArray>& parents) {
  bool opened = false;
  for (const QByteArray& parent : parents) {
    if (!FileStatus::exists(parent) || !isLocked(parent)) continue;
    if (!opened) openBlock(builder);
    opened = true;
    appendPosixFile(builder, parent);
    appendUnlock(builder);
  }
  if (opened) closeBlock(builder);
}

// Finder gets an hour; the default wait for a reply, two minutes, could end a large delete early.
void closeDeleteBlock(AppleScriptInBash& builder) {
  builder.append("with timeout of 3600 seconds");
  builder.append("set result to delete filesToDelete");
  builder.append("end timeout");
  closeBlock(builder);
}

void appendDeleteBlocks(AppleScriptInBash& builder, const QList<QByteArray>& items) {
  int count = 0;
  for (const QByteArray& item : items) {
    if (!FileStatus::exists(item)) continue;
    if (count == 0) {
      openBlock(builder);
      builder.append("set filesToDelete to {}");
    }
    ++count;
    appendPosixFile(builder, item);
    if (isLocked(item)) appendUnlock(builder);
    builder.append("set end of filesToDelete to posixFile");
    // With 10001 existing items the first block closes at 10000 and the count restarts at 0, so
    // the last item opens a second block, closed after the loop. With exactly 10000 nothing is
    // left to close.
    if (count == MoveToTrashUsingFinderBashScript::kBatchSize) {
      closeDeleteBlock(builder);
      count = 0;
    }
  }
  if (count > 0) closeDeleteBlock(builder);
}

}  // namespace

QByteArray MoveToTrashUsingFinderBashScript::buildScript() const {
  const QList<QByteArray> items = distinct(paths_);
  QList<QByteArray> parents;
  for (const QByteArray& item : items) {
    // A bare name lies in the shell's current folder.
    const QByteArray parent = PathBytes::parentPath(item);
    parents.append(parent.isEmpty() ? QByteArray(".") : parent);
  }

  QByteArray text;
  AppleScriptInBash builder(text);
  appendUnlockBlock(builder, distinct(parents));
  appendDeleteBlocks(builder, items);
  return text;
}
