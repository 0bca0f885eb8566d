#pragma once

class FileSystemItem;
class FolderSystemItem;

// Whether a folder column can be used: the normal case, wholly inert, or the
// column whose folder holds the browser's root among its rows, where only
// that row is usable.
class ColumnAvailability {
 public:
  enum class Case {
    containsRoot,
    disabled,
    available
  };

  static ColumnAvailability available() { return ColumnAvailability(Case::available, nullptr); }
  static ColumnAvailability disabled() { return ColumnAvailability(Case::disabled, nullptr); }
  // `root` may be null.
  static ColumnAvailability containsRoot(FolderSystemItem* root) { return ColumnAvailability(Case::containsRoot, root); }

  Case kind() const { return case_; }
  FolderSystemItem* root() const { return root_; }
  bool isAvailable() const { return case_ == Case::available; }

  // The same case; two containsRoot values also need the same root object
  // (or both none).
  bool operator==(const ColumnAvailability& other) const {
    return case_ == other.case_ && (case_ != Case::containsRoot || root_ == other.root_);
  }
  bool operator!=(const ColumnAvailability& other) const { return !(*this == other); }

  // Whether the row of `rowItem` (null for a row without a tree item) can
  // be used: every row of an available column, none of a disabled one, and
  // in a containsRoot column only the root's row.
  bool isRowEnabled(const FileSystemItem* rowItem) const;

 private:
  ColumnAvailability(Case kind, FolderSystemItem* root) : case_(kind), root_(root) {}

  Case case_;
  FolderSystemItem* root_;
};
