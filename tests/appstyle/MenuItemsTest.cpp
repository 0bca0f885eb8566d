/*
 * Checks that MenuItems::item builds an action whose trigger calls a member function on a target.
 * The targets count their calls, so a test triggers the action and reads the counter. With a null
 * target there is no counter, and the menu's own signal is watched instead.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>

#include "appstyle/MenuItems.h"

namespace {

class CountingTarget : public QObject {
 public:
  void perform() { ++performed; }
  int performed = 0;
};

struct PlainTarget {
  void perform() { ++performed; }
  int performed = 0;
};

class FlaggedAction : public QAction {
 public:
  using QAction::QAction;
};

TEST(MenuItemShorthand, MakesAnItemWithoutShortcutThatCallsItsTarget) {
  QMenu menu;
  auto target = std::make_unique<CountingTarget>();
  QAction* item = MenuItems::item(QStringLiteral("Reveal"), &CountingTarget::perform, target.get(), &menu);
  menu.addAction(item);
  EXPECT_EQ(item->text(), "Reveal");
  EXPECT_TRUE(item->shortcut().isEmpty());
  item->trigger();
  EXPECT_EQ(target->performed, 1);
}

TEST(MenuItemShorthand, WorksForPlainTargetsAndSubclassesAndLeavesAnUntargetedItemToItsMenu) {
  PlainTarget plain;
  // No menu is passed, so the unique_ptr owns the action. Being declared after plain, it is
  // destroyed before the target it points to.
  std::unique_ptr<FlaggedAction> flagged(MenuItems::item<FlaggedAction>(QStringLiteral("Go"), &PlainTarget::perform, &plain));
  flagged->trigger();
  EXPECT_EQ(plain.performed, 1);

  QMenu menu;
  QAction* untargeted =
      MenuItems::item(QStringLiteral("Nowhere"), &CountingTarget::perform, static_cast<CountingTarget*>(nullptr), &menu);
  menu.addAction(untargeted);
  QSignalSpy heard(&menu, &QMenu::triggered);
  untargeted->trigger();
  ASSERT_EQ(heard.count(), 1);
  EXPECT_EQ(heard.first().first().value<QAction*>(), untargeted);
}

}  // namespace
