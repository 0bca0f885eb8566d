#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

// The record a copy or a move keeps beside the hidden entries of one mark
// (see TransferTemporary): a symbolic link ".trevant-name-<mark>" whose
// target is a text, made new (never over anything) before those entries and
// dropped once they are gone. A text longer than a link keeps in its inode
// (59 bytes on ext4) is cut into pieces of that length, the first in that
// link and the others in links ".trevant-name-<mark>.<n>" (n from 1), so
// that a record of any name needs no free block and can be made on a full
// file system: the others are made first and dropped last, and a record is
// read only whole. A file system without links (FAT, exFAT) has the
// record as a small file of that name holding the whole text, synced
// before the record counts as made.
// The sweep touches the hidden entries of a mark only when this user made
// its record (or, in a folder of hers, root acting for her): a name that
// merely looks like ours is never taken for ours.
namespace TransferRecord {
// The record's name for `mark`.
QByteArray nameFor(std::string_view mark);
// Whether `text` is short enough for a record of one entry (one link that
// keeps it in its inode), which takes the least room in its folder.
bool fitsOneEntry(const QByteArray& text);
// Makes the record of `mark` in the folder `folderFd` holding `text`: 0, or
// errno (EEXIST when there is one).
int make(int folderFd, std::string_view mark, const QByteArray& text);
// Makes the record of `mark` in `folderFd` empty, as a file, which takes no
// block: for a file system too full for the text, which the record of
// another folder then keeps (see SourceAside). 0, or errno.
int makeEmpty(int folderFd, std::string_view mark);
// Whose records are taken for ours: this process's user's, or root's too,
// in a folder of the user's own, where root's helpers act for her and no
// one but she and root can make entries.
enum class Makers {
  thisUser,
  thisUserOrRoot
};
// The text of the record of `mark` in `folderFd` when it is a link (or a
// file) this process's user owns (or root, as `makers` allows); none
// otherwise.
std::optional<QByteArray> read(int folderFd, std::string_view mark, Makers makers = Makers::thisUser);
// Removes the record of `mark`: 0, or errno.
int drop(int folderFd, std::string_view mark);
// The mark of `name` when it is a record's later piece; empty otherwise.
std::string_view markOfPiece(std::string_view name);
// Removes the later pieces of a record of `mark` whose first piece is gone
// (its drop was cut short), as long as they are this user's links.
void dropLeftPieces(int folderFd, std::string_view mark);
}  // namespace TransferRecord
