#include "scan/PathTrie.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Calls `visit(name)` for each name of the absolute `path`, top first: "/a/b"
// gives "a" and "b", "/" gives none.
template <class Visit>
void forEachName(std::string_view path, Visit visit) {
  if (path.size() < 2) return;
  size_t start = 1;
  for (;;) {
    const size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) {
      visit(path.substr(start));
      return;
    }
    visit(path.substr(start, slash - start));
    start = slash + 1;
  }
}

// Where the two first differ (the shorter one's length when one begins the
// other). Sorted paths share long beginnings, so this reads eight bytes at a
// time.
size_t firstDifference(std::string_view left, std::string_view right) {
  const size_t length = std::min(left.size(), right.size());
  size_t at = 0;
  for (; at + 8 <= length; at += 8) {
    uint64_t l = 0;
    uint64_t r = 0;
    std::memcpy(&l, left.data() + at, 8);
    std::memcpy(&r, right.data() + at, 8);
    if (l == r) continue;
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(l ^ r) : std::countl_zero(l ^ r);
    return at + static_cast<size_t>(bits / 8);
  }
  while (at < length && left[at] == right[at]) ++at;
  return at;
}

// Byte order with "/" lowest, which sorts paths name by name: "/a/b" before
// "/a-b", as "a" comes before "a-b". Paths sharing their first names end up
// side by side, and so do the names below one folder, in plain byte order.
// The bytes below "/" move up one to make room, so a rank fits in a byte.
uint8_t rank(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return byte == '/' ? 0 : byte < '/' ? static_cast<uint8_t>(byte + 1)
                                      : byte;
}

bool comesBefore(std::string_view left, std::string_view right) {
  const size_t at = firstDifference(left, right);
  if (at == right.size()) return false;
  if (at == left.size()) return true;
  return rank(left[at]) < rank(right[at]);
}

// A path with the ranks of its eight bytes from `offset` (zero past its end)
// as a number, so that most comparisons in a sort read no path bytes: a
// smaller number means an earlier path, and equal numbers leave it to the
// bytes after the shared beginning.
struct SortKey {
  uint64_t lead = 0;
  std::string_view path;
  std::string_view rest;

  SortKey(std::string_view whole, size_t offset) : path(whole), rest(whole.substr(offset)) {
    for (size_t at = 0; at < 8; ++at) lead = lead << 8 | (at < rest.size() ? rank(rest[at]) : 0);
  }
  bool operator<(const SortKey& other) const {
    return lead != other.lead ? lead < other.lead : comesBefore(rest, other.rest);
  }
};

// The paths in name order.
std::vector<std::string_view> sortedPaths(const QList<QByteArray>& paths) {
  std::vector<std::string_view> absolute;
  absolute.reserve(static_cast<size_t>(paths.size()));
  for (const QByteArray& path : paths) {
    if (path.startsWith('/')) absolute.emplace_back(path.constData(), static_cast<size_t>(path.size()));
  }
  if (absolute.empty()) return absolute;
  // The keys start past the bytes all paths share.
  size_t shared = absolute.front().size();
  for (std::string_view path : absolute) shared = std::min(shared, firstDifference(absolute.front(), path));
  std::vector<SortKey> keys;
  keys.reserve(absolute.size());
  for (std::string_view path : absolute) keys.emplace_back(path, shared);
  std::sort(keys.begin(), keys.end());
  for (size_t at = 0; at < keys.size(); ++at) absolute[at] = keys[at].path;
  return absolute;
}

}  // namespace

PathTrie::PathTrie(const QList<QByteArray>& paths) {
  // Spread paths bring about four new names each: one allocation for most
  // batches (each fresh block costs page faults).
  nodes_.reserve(static_cast<size_t>(paths.size()) * 4);
  nodes_.push_back({});
  std::vector<Node> chain;
  for (std::string_view path : sortedPaths(paths)) add(path, chain);
  indexChildren();
}

// `chain` holds the nodes of the path added before, below the root. Sorted
// input means a name that differs from the one there is new to its folder.
void PathTrie::add(std::string_view path, std::vector<Node>& chain) {
  size_t depth = 0;
  Node node = root();
  forEachName(path, [&](std::string_view name) {
    if (depth < chain.size() && nodes_[static_cast<size_t>(chain[depth])].name == name) {
      node = chain[depth];
    } else {
      chain.resize(depth);
      nodes_.push_back({name, node});
      node = static_cast<Node>(nodes_.size() - 1);
      chain.push_back(node);
    }
    ++depth;
  });
  nodes_[static_cast<size_t>(node)].listed = true;
}

void PathTrie::indexChildren() {
  for (size_t at = 1; at < nodes_.size(); ++at) ++nodes_[static_cast<size_t>(nodes_[at].parent)].childCount;
  uint32_t next = 0;
  for (Entry& entry : nodes_) {
    entry.firstChild = next;
    next += entry.childCount;
    entry.childCount = 0;
  }
  children_.resize(next);
  for (size_t at = 1; at < nodes_.size(); ++at) {
    Entry& parent = nodes_[static_cast<size_t>(nodes_[at].parent)];
    children_[parent.firstChild + parent.childCount++] = static_cast<Node>(at);
  }
}

std::span<const PathTrie::Node> PathTrie::childrenOf(Node node) const {
  const Entry& entry = nodes_[static_cast<size_t>(node)];
  return {children_.data() + entry.firstChild, entry.childCount};
}

PathTrie::Node PathTrie::child(Node node, std::string_view name) const {
  const std::span<const Node> children = childrenOf(node);
  const auto nameOf = [this](Node at) { return nodes_[static_cast<size_t>(at)].name; };
  // A few names are compared in turn (most differ in length); many are
  // searched, as they are in byte order.
  if (children.size() <= 8) {
    for (Node candidate : children) {
      if (nameOf(candidate) == name) return candidate;
    }
    return kNone;
  }
  const auto found = std::lower_bound(children.begin(), children.end(), name,
                                      [&](Node at, std::string_view wanted) { return nameOf(at) < wanted; });
  return found != children.end() && nameOf(*found) == name ? *found : kNone;
}

PathTrie::Node PathTrie::find(std::string_view path) const {
  if (path.empty() || path.front() != '/') return kNone;
  Node node = root();
  forEachName(path, [&](std::string_view name) {
    if (node != kNone) node = child(node, name);
  });
  return node;
}
