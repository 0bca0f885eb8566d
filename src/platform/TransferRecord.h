#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

// The record a copy or a move keeps beside the hidden entries of one mark
// (see TransferTemporary): a symbolic link ".trevant-name-<mark>" whose
// target is a short text, made new (never over anything) before those
// entries and dropped once they are gone. A link's short target lives in its
// inode on ext4 and tmpfs, so a record can be made on a full file system.
// The sweep touches the hidden entries of a mark only when this user made
// its record: a name that merely looks like ours is never taken for ours.
namespace TransferRecord {
// The record's name for `mark`.
QByteArray nameFor(std::string_view mark);
// Makes the record of `mark` in the folder `folderFd` holding `text`: 0, or
// errno (EEXIST when there is one).
int make(int folderFd, std::string_view mark, const QByteArray& text);
// The text of the record of `mark` in `folderFd` when it is a link this
// process's user owns; none otherwise.
std::optional<QByteArray> read(int folderFd, std::string_view mark);
// Removes the record of `mark`: 0, or errno.
int drop(int folderFd, std::string_view mark);
}  // namespace TransferRecord
