#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "files/FileIdentity.h"

class FileSystemItem;

// The files of one scanned tree that have several links: for each, the
// bytes it holds on disk, its links that are nodes of the tree, and the one
// link that holds those bytes while the others hold nothing, so that the
// file counts once, as du counts it. The tree's edits keep it up to date: a
// link that leaves the tree hands the bytes to a link that stays, and a link
// that arrives holds them only when no link of its file holds them already.
// A node listed once keeps its mark (FileSystemItem::isHardLink) for good.
// Main thread only, once the scan has ended.
class HardLinkedFiles {
 public:
  // A link that holds its file's bytes from now on.
  struct Handover {
    FileSystemItem* link;
    int64_t bytes;
  };

  // From the scan: `file` holds `bytes`, held by `holder`, or by a package
  // (whose contents are no nodes) when `holder` is null; `links` are the
  // file's links that are nodes.
  void addScanned(FileIdentity file, int64_t bytes, FileSystemItem* holder, std::span<FileSystemItem* const> links);
  bool isEmpty() const { return files_.empty(); }

  // The bytes of the file `node` is, or was, a link of; none for any other
  // node.
  std::optional<int64_t> fileBytes(const FileSystemItem* node) const;
  // `links` leave the tree together. A file whose holding link is among
  // them and that keeps a link in the tree hands its bytes to the one of
  // those whose path sorts first, as a scan picks (the answer lists these
  // handovers); a file left with no link in the tree takes its bytes out
  // with the links that leave. Nodes that are no links here are passed over.
  std::vector<Handover> leave(std::span<FileSystemItem* const> links);
  // `link`, a new node, arrives in the tree as a link of `file`, which
  // holds `bytes`: answers what it holds, all of them when no link of the
  // file holds them in the tree already, else nothing.
  int64_t arrive(FileIdentity file, FileSystemItem* link, int64_t bytes);
  // `now` takes the place of the link `before` in the tree.
  void replace(FileSystemItem* before, FileSystemItem* now);

  // A file whose bytes a link in the tree holds, as the tree knows it now.
  struct HeldFile {
    FileIdentity file;
    int64_t bytes;
    FileSystemItem* holder;
    std::span<FileSystemItem* const> links;  // every link in the tree, the holder among them
  };
  // Calls `visit` once for each such file.
  void forEachHeldFile(const std::function<void(const HeldFile& file)>& visit) const;

 private:
  struct LinkedFile {
    int64_t bytes = 0;
    FileSystemItem* holder = nullptr;  // none while no link in the tree holds the bytes
    bool packageHolds = false;
    std::vector<FileSystemItem*> links;  // those in the tree
  };
  struct IdentityHash {
    size_t operator()(const FileIdentity& file) const {
      return std::hash<uint64_t>()(static_cast<uint64_t>(file.inode) * 1000003u ^ static_cast<uint64_t>(file.device));
    }
  };

  std::unordered_map<FileIdentity, LinkedFile, IdentityHash> files_;
  // Every node that is or was a link, with its file.
  std::unordered_map<const FileSystemItem*, FileIdentity> fileOf_;
};
