#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QString>
#include <initializer_list>

class QMetaObject;

// Cell classes of a table, registered and made by class name. A table's
// cells are drawn by item delegates, so a cell class is a delegate class and
// making a cell hands out the delegate registered under its identifier: the
// class's name without namespaces. Registrations live with the table.
namespace TableViewCells {

// The identifier of a cell class.
QString identifier(const QMetaObject& cellClass);

// Registers `cell` (owned by the table from now on) under `identifier`; a
// null cell removes the registration.
void registerCell(QAbstractItemView& table, const QString& identifier, QAbstractItemDelegate* cell);
// Registers each class in order under its identifier, made through its
// invokable constructor taking the parent; a class without one leaves its
// identifier with no cell.
void registerCellNibs(QAbstractItemView& table, std::initializer_list<const QMetaObject*> cellClasses);
// The cell registered under `identifier`, or null.
QAbstractItemDelegate* registeredCell(const QAbstractItemView& table, const QString& identifier);

// The cell registered for T, when it is a T; null otherwise.
template <typename T>
T* makeView(const QAbstractItemView& table) {
  return qobject_cast<T*>(registeredCell(table, identifier(T::staticMetaObject)));
}

// As makeView; without one, a new T registered under T's identifier, so
// that it serves every later request. Never null.
template <typename T>
T* makeOrCreateView(QAbstractItemView& table) {
  if (T* cell = makeView<T>(table)) return cell;
  auto* cell = new T(&table);
  registerCell(table, identifier(T::staticMetaObject), cell);
  return cell;
}

}  // namespace TableViewCells
