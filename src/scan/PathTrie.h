#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A set of absolute paths held as a tree of names: "/a/b" and "/a/c" share
// the node "a", which leads to "b" and "c". A walk down a scanned tree holds
// the node it stands on and looks each child's name up among that node's
// few names, so it never builds or hashes a full path. Names are views into
// the caller's paths, which must outlive the trie. Relative paths are left
// out; "/a/b/" keeps its empty last name, which no item carries.
class PathTrie {
 public:
  using Node = int32_t;
  static constexpr Node kNone = -1;

  explicit PathTrie(const QList<QByteArray>& paths);

  Node root() const { return 0; }
  // The node reached by the names of the absolute `path`; kNone when no
  // listed path lies at or below it.
  Node find(std::string_view path) const;
  // The child of `node` called `name`; kNone for none.
  Node child(Node node, std::string_view name) const;
  size_t childCount(Node node) const { return nodes_[static_cast<size_t>(node)].childCount; }
  // True when `node` ends one of the paths.
  bool isListed(Node node) const { return nodes_[static_cast<size_t>(node)].listed; }

 private:
  struct Entry {
    std::string_view name;
    Node parent = kNone;
    bool listed = false;
    uint32_t firstChild = 0;  // into children_
    uint32_t childCount = 0;
  };

  void add(std::string_view path, std::vector<Node>& chain);
  void indexChildren();
  std::span<const Node> childrenOf(Node node) const;

  std::vector<Entry> nodes_;
  // Each node's children, side by side in name order.
  std::vector<Node> children_;
};
