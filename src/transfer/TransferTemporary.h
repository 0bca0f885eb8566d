#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <optional>
#include <string_view>

#include "transfer/TransferRecord.h"

// The hidden entries a copy or a move makes, each named after the process
// that makes it, "<prefix><pid namespace>-<pid>-<start tick>-<time
// namespace>-<user>-<random>" (the namespaces by their inodes, the user by
// the process's effective uid), so that one left behind by a process that
// was killed can be told from one still in use, and cleared by its own
// user. The entries of one mark ("<pid namespace>-...<random>") are the
// sweep's only when the mark names this user (a drive without owners, FAT
// or exFAT mounted for everyone, shows every entry as anyone's) and the
// record of that mark is this user's (see TransferRecord):
// - ".trevant-partial-": an item being copied beside its destination until
//   the copy is whole;
// - ".trevant-aside-": the source of a move across file systems, put aside
//   in its own folder while it is checked against its copy (SourceAside);
// - ".trevant-moved-": that source once its copy is whole and in place,
//   being removed;
// - ".trevant-name-": the record of a mark, beside its entries.
// Besides, ".trevant-claim-<mark>.<key>" is the record of the claim a
// rename makes on a file system without links, its own record (see
// NameClaim).
namespace TransferTemporary {
inline constexpr std::string_view kPrefix = ".trevant-partial-";
inline constexpr std::string_view kAsidePrefix = ".trevant-aside-";
inline constexpr std::string_view kMovedPrefix = ".trevant-moved-";
inline constexpr std::string_view kNamePrefix = ".trevant-name-";
inline constexpr std::string_view kClaimPrefix = ".trevant-claim-";

// A new name for a partial copy of this process.
QByteArray makeName();
// A new mark "<pid namespace>-<pid>-<start tick>-<time namespace>-<user>-
// <random>" of this process, for the entries of one partial copy or one
// source set aside.
QByteArray makeMark();
// The user a mark names; none for a mark made before marks named their
// user (or anything else), which only its record's owner tells.
std::optional<uid_t> userOfMark(std::string_view mark);
// Whether `mark` is a mark (as makeMark makes, or an older one) made by one
// of `makers`, its maker live or gone: a mark that names no user counts as
// anyone's.
bool isMarkOf(std::string_view mark, TransferRecord::Makers makers);
// The name of the partial copy of `mark`.
QByteArray partialName(const QByteArray& mark);

// Whether the maker named by a mark (as makeMark makes, or an older one
// without its user, or without its time namespace too) is gone, as isStale
// tells, and was one of `makers`: this user, or root too where root's
// helpers act for her; another user's marks are left to their own user's
// sweep. A mark without its user counts as anyone's (its record's owner
// tells). False for anything else.
bool isStaleMark(std::string_view mark, TransferRecord::Makers makers = TransferRecord::Makers::thisUser);

// Whether `name` is one of these entries' names whose maker is gone: no
// process has its pid, or the process that has it started at another tick
// (the pid was given again). A process with the pid and the start tick is
// the maker, whatever program it runs. One whose maker cannot be told
// (/proc unreadable, made in another pid namespace, or its pid held and its
// start tick read in another time namespace, which counts ticks from
// another boot time) counts as live; a mark without its time namespace
// counts as read in this one. Only the marks of `makers` count, as for
// isStaleMark.
bool isStale(std::string_view name, TransferRecord::Makers makers = TransferRecord::Makers::thisUser);

// Clears from the folder `folderFd` what makers that are gone left: first
// the claims of renames (see NameClaim); then, for each mark of this user's
// whose record this user made: a partial copy is removed with all below it
// (a link is removed itself, never followed, and nothing outside the
// folder's file system is entered), and so is a placeholder stamped for
// the mark under the name its record gives it, the claim of a rename that
// never came, made unrecorded
// where its folder had no room for a record; a source set aside gets its own
// name back, or is removed once marked moved or once its copy is found in
// place in one of the `partners` folders (the copy's record, kept there
// until the source was marked moved, stands with no hidden copy, and what
// it names matches the source: see SourceAside::recover); the record goes
// once nothing of its mark is left, and a copy's record without its hidden
// copy stays while its source lies aside in one of the partners. Answers
// how many items were cleared. Sweeping every folder a move recorded, each
// with the others as its partners, finishes the move in any order.
int sweep(int folderFd, const QList<QByteArray>& partners = {});
// The same for the folder at `folder`; one that cannot be opened holds none.
int sweep(const QByteArray& folder, const QList<QByteArray>& partners = {});

// Whether the folder at `folder` holds an entry of a mark of this user's
// whose record this user made (a claim's record being its own), its maker
// live or gone (what a sweep could yet have to clear);
// none when the folder cannot be opened (a drive unplugged, a folder
// renamed) or read to its end, which may hold some.
std::optional<bool> holdsEntriesOfOurs(const QByteArray& folder);
}  // namespace TransferTemporary
