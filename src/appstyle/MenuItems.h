#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <type_traits>

// The shorthand context menus build their items with.
namespace MenuItems {

// A new item of class `Item` (a QAction or a subclass of it) titled `title`,
// with no keyboard shortcut, whose triggering calls `action` on `target`.
// The connection lasts while both the item and a QObject target live. Without
// a target nothing is connected: the item's triggering is left to whoever
// listens for it, such as the menu it is put in (QMenu::triggered).
template <typename Item = QAction, typename Target>
Item* item(const QString& title, void (Target::*action)(), Target* target, QObject* parent = nullptr) {
  static_assert(std::is_base_of_v<QAction, Item>, "a menu item is an action");
  auto* made = new Item(title, parent);
  made->setShortcut(QKeySequence());
  if (!target) return made;
  if constexpr (std::is_base_of_v<QObject, Target>) {
    QObject::connect(made, &QAction::triggered, target, [target, action] { (target->*action)(); });
  } else {
    QObject::connect(made, &QAction::triggered, made, [target, action] { (target->*action)(); });
  }
  return made;
}

}  // namespace MenuItems
