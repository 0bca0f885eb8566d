/*
 * Derives the tree-node side of a link from url() and description(), which subclasses supply.
 */
#include "foundation/DescribedLink.h"

QString DescribedLink::title() const { return description(); }

DescriptiveTreeItems DescribedLink::subitems() const { return {}; }

QString DescribedLink::treeDescription() const {
  // Read once, so the check and the text use the same answer.
  const std::optional<QUrl> address = url();
  const QString addressText =
      address ? QString::fromUtf8(address->toEncoded()) : QStringLiteral("No link provided");
  return QStringLiteral("URL: ") + addressText + QStringLiteral("\nDescription: ") + description();
}
