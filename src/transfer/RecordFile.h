#pragma once

#include <time.h>

#include <QByteArray>
#include <optional>

// A record kept as a small regular file, for file systems that have
// neither symbolic nor hard links (FAT, exFAT): its text written and synced,
// with its folder, before the call returns, so that the step it guards
// never runs before it stands on the disk.
namespace RecordFile {
// Whether `error`, from making a symbolic or hard link, says that the file
// system has no such links (EPERM from FAT, ENOSYS through FUSE).
bool refusesLinks(int error);
// Makes the file `name` in the folder `folderFd` holding `text`, never over
// anything: 0, or errno (EEXIST when the name is taken, ENOSPC when its
// file system has no block left for the text) with nothing left. With
// `modified`, the file's access and modification times are set to it
// before it is synced.
int make(int folderFd, const char* name, const QByteArray& text, const struct timespec* modified = nullptr);
// The text of the regular file `name` of `folderFd` when this process's
// user owns it and it holds fewer than `limit` bytes; none otherwise.
std::optional<QByteArray> read(int folderFd, const char* name, qsizetype limit);
}  // namespace RecordFile
