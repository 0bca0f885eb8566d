/*
 * Builds a collection's listing recursively: each sub-item renders itself, then the joined text is
 * indented one level.
 */
#include "foundation/DescriptiveTreeItemImp.h"

#include <QStringList>

DescriptiveTreeItemImp::DescriptiveTreeItemImp(QString description, DescriptiveTreeItems subitems)
    : description_(std::move(description)), subitems_(std::move(subitems)) {}

QString DescriptiveTreeItemImp::treeDescription() const {
  static const QString kIndent = QStringLiteral("    ");
  QStringList listings;
  for (const auto& item : subitems_) listings << item->treeDescription();
  // Splitting after the join also indents lines inside nested listings, so a link two collections
  // deep gets eight spaces.
  const QString indented = listings.join(QStringLiteral("\n\n")).split('\n').join(QLatin1Char('\n') + kIndent);
  return QStringLiteral("Collection description: ") + title() + QStringLiteral("\n\n") + kIndent + indented;
}
