/*
 * Checks the menu that chooses what happens to collected files, and the setting that keeps the
 * choice between uses. Each test first installs an empty in-memory store as the standard defaults
 * and then builds the controller, so the order matters: the controller has to find that store. One
 * test goes from stored value to action and button title, the other from a picked menu item to
 * stored value, listeners and check marks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QVariant>

#include "operations/ActionTypeMenuListener.h"
#include "selected/ActionTypeContextMenuController.h"
#include "settings/UserDefaults.h"

namespace {

// Asks the controller for its action at the moment of the call, so what is recorded also shows
// that the new action was already in place when the listener was told.
class CountingActionListener : public ActionTypeMenuListener {
 public:
  std::vector<CollectionAction> heard;
  void actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) override {
    heard.push_back(controller.action());
  }
};

struct StoredActionCase {
  const char* name;
  // Without a value the key is not written at all, which differs from storing an invalid one.
  std::optional<QVariant> stored;
  CollectionAction expected;
  const char* buttonTitle;
};

// Replaces the process-wide standard store, so no value from an earlier case or test can leak into
// the next one. The returned pointer is the same store, for looking at the raw values.
std::shared_ptr<UserDefaults> freshActionDefaults() {
  auto defaults = std::make_shared<MemoryUserDefaults>();
  UserDefaults::setStandard(defaults);
  return defaults;
}

}  // namespace

// Whatever lies under "CollecttionAction", only 0, 1 and 2 stored as numbers
// name an action; everything else reads as remove.
TEST(ActionTypeContextMenuController, ReadsTheStoredActionOrRemove) {
  // The text "2" is the telling case: QVariant would convert it to the number 2, and so to copy,
  // but the type counts as well as the value. 7 and -1 are numbers outside the range of 0 to 2.
  const std::vector<StoredActionCase> cases = {
      {"nothing stored", std::nullopt, CollectionAction::remove, "Review & Remove"},
      {"move", QVariant(1), CollectionAction::move, "Review & Move"},
      {"copy", QVariant(2), CollectionAction::copy, "Review & Copy"},
      {"seven", QVariant(7), CollectionAction::remove, "Review & Remove"},
      {"minus one", QVariant(-1), CollectionAction::remove, "Review & Remove"},
      {"a text", QVariant(QStringLiteral("2")), CollectionAction::remove, "Review & Remove"},
      {"a list", QVariant(QVariantList{1}), CollectionAction::remove, "Review & Remove"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const auto defaults = freshActionDefaults();
    if (testCase.stored) defaults->setValue(QStringLiteral("CollecttionAction"), *testCase.stored);
    ActionTypeContextMenuController controller;
    EXPECT_EQ(controller.action(), testCase.expected);
    EXPECT_EQ(controller.currentActionButtonTitle(), QString::fromUtf8(testCase.buttonTitle));
    // Reading writes nothing.
    EXPECT_EQ(defaults->contains(QStringLiteral("CollecttionAction")), testCase.stored.has_value());
  }
}

// The menu lists the three actions in order; picking Copy stores 2, puts the
// check mark on Copy when the menu shows and tells each live listener once.
// Picking the current action again still tells them.
TEST(ActionTypeContextMenuController, PickingAnItemStoresItAndTellsLiveListeners) {
  const auto defaults = freshActionDefaults();
  ActionTypeContextMenuController controller;
  const QList<QAction*> items = controller.menu()->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Remove"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Move to Folder..."));
  EXPECT_EQ(items[2]->text(), QStringLiteral("Copy to Folder..."));

  auto first = std::make_shared<CountingActionListener>();
  auto gone = std::make_shared<CountingActionListener>();
  auto second = std::make_shared<CountingActionListener>();
  controller.addWithListener(first);
  controller.addWithListener(gone);
  controller.addWithListener(second);
  // The test drops its reference before the first pick, so the pick has to get past this entry in
  // the middle and still reach the listener added after it.
  gone.reset();

  items[2]->trigger();
  EXPECT_EQ(defaults->value(QStringLiteral("CollecttionAction")), QVariant(2));
  EXPECT_EQ(first->heard, std::vector<CollectionAction>{CollectionAction::copy});
  EXPECT_EQ(second->heard, std::vector<CollectionAction>{CollectionAction::copy});
  // The menu is never opened here, so the signal that brings the check marks up to date is sent by
  // hand.
  emit controller.menu()->aboutToShow();
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_FALSE(items[1]->isChecked());
  EXPECT_TRUE(items[2]->isChecked());

  items[2]->trigger();
  EXPECT_EQ(first->heard.size(), 2u);
  EXPECT_EQ(second->heard.size(), 2u);

  // An item whose tag is no action is ignored.
  QAction stray;
  // The tag 5 lies outside 0 to 2. The action is not part of the menu, so it is passed straight to
  // the handler; both the current action and the count of calls heard must stay as they were.
  stray.setData(5);
  controller.onMenuItemPressed(&stray);
  EXPECT_EQ(controller.action(), CollectionAction::copy);
  EXPECT_EQ(first->heard.size(), 2u);
}
