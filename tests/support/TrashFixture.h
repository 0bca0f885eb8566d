#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>
#include <vector>

// File-system helpers for the tests of the Trash and removal scripts. Paths
// are bytes: fixture names need not be UTF-8.
namespace TrashFixture {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Whether the immutable flag can be set and cleared in `folder` (root on a
// file system that keeps it).
bool flagsWork(const QByteArray& folder);
// Clears the flags of everything below `root`, so that the tree can be
// removed whatever a test left locked.
void clearFlagsBelow(const QByteArray& root);

void writeFile(const QByteArray& path, const QByteArray& content = "x");
void makeFolder(const QByteArray& path);
void makeLink(const QByteArray& target, const QByteArray& path);
bool entryExists(const QByteArray& path);
// The names in `folder`, sorted; "." and ".." left out.
std::vector<QByteArray> namesIn(const QByteArray& folder);
// Those of them that name the folders root's helpers set entries aside in.
std::vector<QByteArray> asideFoldersIn(const QByteArray& folder);
struct Owner {
  uid_t uid;
  gid_t gid;
  friend bool operator==(const Owner&, const Owner&) = default;
};
std::optional<Owner> ownerOf(const QByteArray& path);
void chownTree(const QByteArray& root, uid_t uid, gid_t gid);
QByteArray contentOf(const QByteArray& path);
// A drop box of user `her`: the sticky folder `drop`, anyone may write in,
// holding her file "her file" and the folder "theirs" of user `third` with
// a file "private" in it. Answers whether it could be made.
bool makeDropBox(const QByteArray& drop, uid_t her, uid_t third);

}  // namespace TrashFixture
