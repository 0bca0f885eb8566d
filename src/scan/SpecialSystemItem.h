#pragma once

#include <QString>

#include "scan/FileSystemItem.h"

enum class SpecialSystemItemType : int {
  unscanned = 0,
  inaccessible = 1,
  purgeable = 2
};

// A pseudo-entry of a volume root for space no scanned file accounts for.
class SpecialSystemItem final : public FileSystemItem {
 public:
  static constexpr bool kTriviallyDroppable = false;

  // The arena hands every node its name: a pseudo-entry's is empty.
  SpecialSystemItem(std::string_view name, SpecialSystemItemType type, FolderSystemItem* parent, QString description,
                    int64_t size);
  // The only way to make one: it joins the parent's children at once.
  static SpecialSystemItem* initWithType(ItemArena& arena, SpecialSystemItemType type, FolderSystemItem* parent,
                                         const QString& description, int64_t size);

  // The texts the views show for each kind.
  static QString descriptionFor(SpecialSystemItemType type);

  const QString& itemDescription() const { return description_; }
  QString getDesc() const override { return description_; }
  SpecialSystemItemType type() const { return type_; }
  int64_t size() const { return size_; }
  void setSize(int64_t size) { size_ = size; }

  bool isUnscanned() const override { return type_ == SpecialSystemItemType::unscanned; }
  bool isInaccessible() const override { return type_ == SpecialSystemItemType::inaccessible; }
  bool isPurgeable() const override { return type_ == SpecialSystemItemType::purgeable; }
  int64_t gettotalsize() const override;
  bool insert2BiggestFilesArray(std::vector<FileSystemItem*>&) override { return false; }

 private:
  QString description_;
  SpecialSystemItemType type_;
  int64_t size_;
};
