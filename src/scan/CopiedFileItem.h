#pragma once

#include <QByteArray>

#include "scan/ItemRef.h"

// One file or folder that a file operation copied into a scanned area: the
// node that was copied and the name the copy received there.
class CopiedFileItem {
 public:
  CopiedFileItem(ItemRef source, QByteArray name) : m_pSrcFileItem(std::move(source)), m_pName(std::move(name)) {}

  const ItemRef& getSrcItem() const { return m_pSrcFileItem; }
  const QByteArray& getName() const { return m_pName; }

 private:
  ItemRef m_pSrcFileItem;
  QByteArray m_pName;
};
