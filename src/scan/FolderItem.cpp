#include "scan/FolderItem.h"

#include "scan/SidebarIconProvider.h"

FolderItem::FolderItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes)
    : TopLevelItem(std::move(path), std::move(name), size, freeSize, nodes) {}

QIcon FolderItem::icon() {
  if (!privateIcon_.isNull()) return privateIcon_;
  auto provider = iconProvider();
  if (!provider) return TopLevelItem::icon();
  privateIcon_ = provider->provideIconWithActive(*this, false);
  return privateIcon_;
}
