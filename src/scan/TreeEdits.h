#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <vector>

#include "files/GuardedPath.h"
#include "scan/CopiedFileItem.h"
#include "scan/ItemRef.h"

class FileSystemItem;
class FolderSystemItem;

// How a scanned tree follows the file operations without a rescan. A removed
// node is swapped for a cut item drawn at full size (coefficient 1.0) that the
// diagram then shrinks; a copied node arrives as a cut copy drawn at nothing
// (0.0) that the diagram grows and at the end turns into a plain node. The
// totals of the ancestors are left to the animation (increaseTotalSize and
// decreaseTotalSize step by step), but for the blocks of a file with several
// links (see HardLinkedFiles): they count once, at one link in the tree, and
// when that link leaves, another that stays takes them over at once. Main
// thread only.
namespace TreeEdits {

// For each path found in the tree below `root`: puts the node's cut item in
// its place and appends it to `resItems`; the links at the node and below
// leave the tree. A root and anything inside a package are left alone. True
// when a node was cut.
bool updateRemovingItemsByPaths(FolderSystemItem* root, const QList<QByteArray>& paths, std::vector<ItemRef>& resItems);

// Adds cut copies of the copied items under `destinationFolder` (created in
// the tree when missing) when it lies in the tree of `root`; true when one
// was added.
bool addFileItems(FolderSystemItem* root, const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                  std::vector<ItemRef>& resItems);
// Adds a cut copy of each item under `folder`, in size order when the folder
// is sorted, with coefficient 0.0, and appends it to `resItems`. An item
// whose name the folder already holds is skipped when that node stands for
// what is at its place now (a retry reports its earlier copies again); a
// node that stands for another object gives its place to the item.
bool addFileItems(FolderSystemItem* folder, const std::vector<CopiedFileItem>& items, std::vector<ItemRef>& resItems);

// Whether `node` stands for another object than `now`, the one at its
// place on disk: the one the scan read there, or an operation put there,
// went meanwhile and another took its name. A node whose object is not
// known (made on the way to a new one, or by hand) is taken for what is
// there. An object made at or after the scan began is another than the one
// a scanned node stands for, and one born at another moment another than
// the one an operation put there, whatever their inode numbers.
bool standsForAnother(const FileSystemItem* node, const GuardedPath::Lookup& now);
// Keeps what the disk shows at the place of `node`, an item an operation
// just put there, for telling it from a later object of the same name.
void recordArrival(const FileSystemItem* node, const GuardedPath::Lookup& arrived);
// Takes a node that stands for nothing on disk any more out of its folder,
// its total out of the folders above, and its links out of the tree's list.
void dropStale(FileSystemItem* node);

// The cut item that stands in for `item`: a new, unattached one for a plain
// file or folder (a folder's cut item takes over its children), the item
// itself when it is a cut item already, null for a volume root and a
// hidden-items aggregate.
FileSystemItem* createOrGetCutItem(FileSystemItem* item);
// A new, unattached cut copy of `source` named `name` for `parent` (a
// folder's copy holds copies of all its contents, a removed folder's those
// its cut item took over); null for a volume root and a hidden-items
// aggregate. A copied file holds what du counts of it where it arrived, as
// far as the disk tells: its own blocks, or nothing when another link of the
// same file holds them in the tree already; else its source's file's blocks.
FileSystemItem* createDuplicatedCutItemForParent(FileSystemItem* source, FolderSystemItem* parent,
                                                 const QByteArray& name);
// A plain copy of `source` (and of all its contents) attached under `parent`.
FileSystemItem* addDuplicateToParent(FileSystemItem* source, FolderSystemItem* parent);
// At the end of a copy's animation: puts a plain node in the cut item's place
// (a folder hands its children over). False for a node that is not a cut
// item or that its parent no longer holds.
bool replaceToSuperItem(FileSystemItem* item);

}  // namespace TreeEdits
