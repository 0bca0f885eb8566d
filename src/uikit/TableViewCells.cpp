/*
 * Keeps one delegate per cell class as a direct child of the table, so the child's object name is
 * the whole registry and Qt's parent ownership frees it. Registering and lookup both build that
 * name with childName, and identifiers come from the class name.
 */
#include "uikit/TableViewCells.h"

#include <QMetaObject>

namespace TableViewCells {
namespace {

// Registered cells are the table's children named "cell:" + identifier.
QString childName(const QString& identifier) { return QStringLiteral("cell:") + identifier; }

}  // namespace

// Drops everything up to the last "::", so "ui::FileCell" gives "FileCell"; classes that differ
// only in namespace share one identifier.
QString identifier(const QMetaObject& cellClass) {
  const QString name = QString::fromLatin1(cellClass.className());
  const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
  return scope < 0 ? name : name.mid(scope + 2);
}

QAbstractItemDelegate* registeredCell(const QAbstractItemView& table, const QString& identifier) {
  return table.findChild<QAbstractItemDelegate*>(childName(identifier), Qt::FindDirectChildrenOnly);
}

void registerCell(QAbstractItemView& table, const QString& identifier, QAbstractItemDelegate* cell) {
  QAbstractItemDelegate* previous = registeredCell(table, identifier);
  if (previous && previous != cell) {
    // Clearing the name takes the old cell out of lookups at once, since deleteLater leaves it a
    // child of the table for a while.
    previous->setObjectName(QString());
    // A cell still drawing the table's rows stays with the table.
    if (table.itemDelegate() != previous) previous->deleteLater();
  }
  if (!cell) return;
  cell->setParent(&table);
  cell->setObjectName(childName(identifier));
}

void registerCellNibs(QAbstractItemView& table, std::initializer_list<const QMetaObject*> cellClasses) {
  for (const QMetaObject* cellClass : cellClasses) {
    if (!cellClass) continue;
    QObject* made = cellClass->newInstance(Q_ARG(QObject*, &table));
    auto* cell = qobject_cast<QAbstractItemDelegate*>(made);
    // An instance that is not a delegate is discarded, and the null cell then clears the
    // identifier.
    if (made && !cell) delete made;
    registerCell(table, identifier(*cellClass), cell);
  }
}

}  // namespace TableViewCells
