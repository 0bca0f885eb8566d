/*
 * Builds the pseudo-entries of a volume and decides which of their two sizes counts as the total.
 */
#include "scan/SpecialSystemItem.h"

#include "scan/FolderSystemItem.h"
#include "scan/ItemArena.h"

SpecialSystemItem::SpecialSystemItem(std::string_view name, SpecialSystemItemType type, FolderSystemItem* parent,
                                     QString description, int64_t size)
    : FileSystemItem(name, parent, size, 0, false, false),
      description_(std::move(description)),
      type_(type),
      size_(size) {}

SpecialSystemItem* SpecialSystemItem::initWithType(ItemArena& arena, SpecialSystemItemType type,
                                                   FolderSystemItem* parent, const QString& description,
                                                   int64_t size) {
  // The size goes to the base class and to size_, so both start equal.
  auto* item = arena.make<SpecialSystemItem>(std::string_view(), type, parent, description, size);
  if (parent) parent->addChild(item);
  return item;
}

// The empty text is reached only by a value outside the enumeration.
QString SpecialSystemItem::descriptionFor(SpecialSystemItemType type) {
  switch (type) {
    case SpecialSystemItemType::unscanned:
      return QStringLiteral("Unscanned Disk Space");
    case SpecialSystemItemType::inaccessible:
      return QStringLiteral("Inaccessible Disk Space");
    case SpecialSystemItemType::purgeable:
      return QStringLiteral("Purgeable Disk Space");
  }
  return {};
}

// Only a purgeable entry follows setSize(); for the other kinds that call leaves the total as it
// was, because they answer from the size stored in the base class.
int64_t SpecialSystemItem::gettotalsize() const { return isPurgeable() ? size_ : storedSize(); }
