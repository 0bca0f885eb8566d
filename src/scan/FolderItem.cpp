/*
 * Hands all five values on to TopLevelItem unchanged.
 */
#include "scan/FolderItem.h"

FolderItem::FolderItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes)
    : TopLevelItem(std::move(path), std::move(name), size, freeSize, nodes) {}
