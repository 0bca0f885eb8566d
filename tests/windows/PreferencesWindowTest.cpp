/*
 * Tests the preferences window from its toolbar colours to the settings its boxes write.
 * PreferencesWC keeps one shared window that closing merely hides, so the window fixture hides it
 * around each test and swaps in a fresh settings store and a counting panel factory. Showing the
 * window selects a toolbar tab, which in turn shows the general or the disk access view. The
 * general view's boxes read through RateDialog in updateData and write back in their handlers,
 * some of which also post notifications.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTest>
#include <memory>

#include "EventLoop.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/SeparatorView.h"
#include "foundation/RateDialog.h"
#include "runtime/NotificationCenter.h"
#include "settings/UserDefaults.h"
#include "uikit/AttachedSheets.h"
#include "uikit/AttributedTextField.h"
#include "uikit/WindowSystemMovesDouble.h"
#include "uikit/ZVTextViewContainer.h"
#include "windows/PreferencesCheckboxButton.h"
#include "windows/PreferencesGeneralView.h"
#include "windows/PreferencesGrantAccessView.h"
#include "windows/PreferencesMainView.h"
#include "windows/PreferencesToolBarGenerator.h"
#include "windows/PreferencesWC.h"
#include "windows/SignedIconsToolBarViewController.h"

namespace {

using Tab = PreferencesMainViewTab;

// Walks the full table of 16 combinations of four flags and compares the configurator's answers
// with it. A state's title has the same colour as its icon, so one column serves both.
TEST(PreferencesToolBarLooks, EveryStateHasTheLookOfTheTable) {
  struct Row {
    bool key, selected, hovered, pressed;
    std::optional<FigmaColor> background;  // none: clear
    FigmaColor icon;
  };
  using C = FigmaColor;
  // Four groups by key window and selection, each listing hover and press in the same order. A
  // press without hover has its own row because the look can differ: in the key window, a selected
  // item has the click background only while hovered as well.
  const Row rows[] = {
      {true, true, false, false, C::preferencestoolbar_bg_select, C::preferencestoolbar_icon_light},
      {true, true, true, false, C::preferencestoolbar_bg_focus, C::preferencestoolbar_icon_light},
      {true, true, true, true, C::preferencestoolbar_bg_click, C::preferencestoolbar_icon_light},
      {true, true, false, true, C::preferencestoolbar_bg_select, C::preferencestoolbar_icon_light},
      {true, false, false, false, std::nullopt, C::preferencestoolbar_icon_state},
      {true, false, true, false, C::preferencestoolbar_bg_unfocus, C::preferencestoolbar_icon_state},
      {true, false, true, true, C::preferencestoolbar_bg_focus, C::preferencestoolbar_icon_grey},
      {true, false, false, true, C::preferencestoolbar_bg_unfocus, C::preferencestoolbar_icon_grey},
      {false, true, false, false, C::preferencestoolbar_bg_unfocus, C::preferencestoolbar_icon_state},
      {false, true, true, false, C::preferencestoolbar_bg_select, C::preferencestoolbar_icon_grey},
      {false, true, true, true, C::preferencestoolbar_bg_click, C::preferencestoolbar_icon_light},
      {false, true, false, true, C::preferencestoolbar_bg_click, C::preferencestoolbar_icon_light},
      {false, false, false, false, std::nullopt, C::preferencestoolbar_icon_unfocus},
      {false, false, true, false, C::preferencestoolbar_bg_unfocus, C::preferencestoolbar_icon_state},
      {false, false, true, true, C::preferencestoolbar_bg_focus, C::preferencestoolbar_icon_grey},
      {false, false, false, true, C::preferencestoolbar_bg_unfocus, C::preferencestoolbar_icon_grey},
  };
  const PreferencesToolBarGenerator::Configurator configurator;
  for (const Row& row : rows) {
    // Names the failing combination, which the colour values alone would not reveal.
    SCOPED_TRACE(testing::Message() << "key " << row.key << " selected " << row.selected << " hovered "
                                    << row.hovered << " pressed " << row.pressed);
    SignedIconsToolBarItem::State state;
    state.isInKeyWindow = row.key;
    state.isSelected = row.selected;
    state.isHovered = row.hovered;
    state.isPressed = row.pressed;
    // A row without a background expects a transparent colour, not an invalid one.
    EXPECT_EQ(configurator.backgroundColor(state),
              row.background ? nsColor(*row.background) : QColor(Qt::transparent));
    EXPECT_EQ(configurator.iconColor(state), nsColor(row.icon));
    EXPECT_EQ(configurator.titleColor(state), nsColor(row.icon));
  }
  EXPECT_EQ(configurator.itemInsets(), QMarginsF(11, 7, 11, 6));
  EXPECT_EQ(configurator.iconFrameSize(), QSizeF(32, 32));
}

TEST(PreferencesToolBarLooks, TheToolBarHasBothTabsWithTheirImages) {
  const auto toolBar = PreferencesToolBarGenerator::generate();
  ASSERT_EQ(toolBar->items().size(), 2u);
  EXPECT_EQ(toolBar->items()[0].title, "General");
  EXPECT_EQ(toolBar->items()[1].title, "Disk Access");
  for (const SignedIconsToolBarItem& item : toolBar->items()) {
    EXPECT_FALSE(item.templateIcon.isNull()) << item.title.toStdString();
    EXPECT_TRUE(item.templateIcon.isMask()) << "tinted per state";
  }
  // The generator selects nothing; the first selection comes later, when the window is shown.
  EXPECT_FALSE(toolBar->selectedIndex().has_value());
}

// A fresh settings store, a counting panel factory and a hidden window for
// every test; the window itself lives as long as the process.
class PreferencesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    // RateDialog keeps values it has read, so without this a test could see settings from the
    // store of the previous one.
    RateDialog::resetCachedValuesForTesting();
    panelsMade_ = 0;
    // The factory captures the fixture, but the shared window outlives it. TearDown therefore has
    // to clear the factory before the fixture goes away.
    PreferencesWC::setGrantAccessPanelFactory([this] {
      ++panelsMade_;
      return new QWidget;
    });
    // showPreferences treats a visible window differently from a hidden one, so a window left open
    // by an earlier test would keep its old tab.
    PreferencesWC::shared().window()->hide();
  }
  void TearDown() override {
    PreferencesWC::shared().window()->hide();
    PreferencesWC::setGrantAccessPanelFactory(nullptr);
  }

  static PreferencesMainView& mainView() { return *PreferencesWC::shared().mainView(); }
  static std::optional<Tab> shownTab() { return mainView().shownTab(); }
  // Sends the event straight to the window, so the result does not depend on which widget has the
  // focus. The scan code stays 0 unless a caller gives one.
  static void pressKey(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
    QCoreApplication::sendEvent(PreferencesWC::shared().window(), &event);
  }

  int panelsMade_ = 0;
};

TEST_F(PreferencesWindowTest, AnOpenWindowKeepsItsTabAndAClosedOneOpensOnTheAskedTab) {
  PreferencesWC::showPreferences();
  EXPECT_TRUE(PreferencesWC::isVisible());
  EXPECT_EQ(shownTab(), Tab::general) << "the toolbar's first selection reports";

  // The window is already visible, so the request for another tab is not followed.
  PreferencesWC::showPreferencesFullDiskAccess();
  EXPECT_EQ(shownTab(), Tab::general) << "only brought to the front";

  // From hidden, the same request does choose the tab, which shows that visibility decides.
  PreferencesWC::shared().window()->hide();
  PreferencesWC::showPreferencesFullDiskAccess();
  EXPECT_EQ(shownTab(), Tab::diskAccess);

  // Closed on Disk Access, reopened for General.
  PreferencesWC::shared().window()->close();
  // Checked right after close(); the shared window object must still exist so that it can be shown
  // again.
  EXPECT_FALSE(PreferencesWC::isVisible());
  ASSERT_NE(PreferencesWC::shared().window(), nullptr) << "closing only hides";
  PreferencesWC::showPreferences();
  EXPECT_EQ(shownTab(), Tab::general);
  EXPECT_TRUE(mainView().generalView()->isVisible());
  EXPECT_FALSE(mainView().grantAccessView()->isVisible());
}

// A hidden item's lock note sends the user to the Preferences window for
// this row: it opens on General with the row and its warning whole inside.
TEST_F(PreferencesWindowTest, TheWindowOpensOnTheRowThatAllowsRemovingHiddenItems) {
  PreferencesWC::showPreferences();
  QWidget* window = PreferencesWC::shared().window();
  // Positions and sizes are compared below, so the window has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_EQ(shownTab(), Tab::general);
  PreferencesGeneralView& general = *mainView().generalView();
  for (QWidget* row : std::initializer_list<QWidget*>{general.allowRemovingHiddenFiles(),
                                                      general.allowRemovingHiddenFilesWarningLabel()}) {
    EXPECT_TRUE(row->isVisible());
    // The row's rectangle in window coordinates, so that contains() can tell whether it lies
    // wholly inside.
    const QRect inWindow(row->mapTo(window, QPoint(0, 0)), row->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << row->metaObject()->className();
    // A layout short of space could squeeze a row while keeping it inside the window, so its
    // height is checked too.
    EXPECT_GE(row->height(), row->sizeHint().height()) << row->metaObject()->className();
  }
  EXPECT_FALSE(general.allowRemovingHiddenFiles()->isChecked());
}

TEST_F(PreferencesWindowTest, ControlWithTheOneOrTwoKeySwitchesTabs) {
  PreferencesWC::showPreferences();
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // No value means that the key must leave the current tab alone.
    std::optional<Tab> selects;
  };
  // The order matters, since each case starts from the tab the previous one left. Plain 1 comes
  // while Disk Access shows and plain 2 while General shows, so a key wrongly accepted would be
  // noticed. The keypad case also starts from General.
  const Case cases[] = {
      {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, Tab::diskAccess},
      {"plain 1", Qt::Key_1, Qt::NoModifier, std::nullopt},
      {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, Tab::general},
      {"plain 2", Qt::Key_2, Qt::NoModifier, std::nullopt},
      {"Ctrl+3", Qt::Key_3, Qt::ControlModifier, std::nullopt},
      {"Ctrl+keypad 2", Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier, std::nullopt},
      {"Ctrl+Shift+2", Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier, Tab::diskAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read afresh for each case, as the expected tab of an ignored key is the one showing just
    // before it.
    const std::optional<Tab> before = shownTab();
    pressKey(c.key, c.modifiers);
    EXPECT_EQ(shownTab(), c.selects ? c.selects : before);
  }
}

TEST(PreferencesKeys, ScanCodesDecideWhereTheWindowSystemGivesThem) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    std::optional<Tab> selects;
  };
  // The first two cases have key values other than 1 and 2, so the scan code must be what selects
  // the tab. The last two show that a keypad key does not count and that Ctrl is still required.
  const Case cases[] = {
      // A layout whose digit row types other characters still has the keys.
      {"Ctrl + the key under 1 typing &", Qt::Key_Ampersand, Qt::ControlModifier, 10, Tab::general},
      {"Ctrl + the key under 2", Qt::Key_Eacute, Qt::ControlModifier, 11, Tab::diskAccess},
      {"Ctrl + keypad 2 (its own scan code)", Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier, 88, std::nullopt},
      {"the key under 2 without Ctrl", Qt::Key_2, Qt::NoModifier, 11, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0);
    // The second argument says whether scan codes are to be used. Calling the function directly
    // lets the test set it without depending on the platform.
    EXPECT_EQ(PreferencesWC::tabForKeyDown(event, true), c.selects);
  }
  // The same event that selected General above gives nothing here, because the key value is an
  // ampersand and not 1.
  const QKeyEvent ampersand(QEvent::KeyPress, Qt::Key_Ampersand, Qt::ControlModifier, 10, 0, 0);
  EXPECT_EQ(PreferencesWC::tabForKeyDown(ampersand, false), std::nullopt) << "without scan codes the key decides";
}

TEST_F(PreferencesWindowTest, ActivationRebuildsDiskAccessWhileGeneralShows) {
  PreferencesWC::showPreferences();
  ASSERT_EQ(shownTab(), Tab::general);
  // Kept just for comparing addresses; the rebuild may delete this panel, so it must not be
  // dereferenced later.
  QWidget* before = mainView().grantAccessView()->contentVC();
  // Opening the window may already have built panels, so the checks count from here instead of
  // from zero.
  const int made = panelsMade_;
  // Nothing pumps the event loop before the checks, so the observers have to act during the post
  // itself.
  NotificationCenter::defaultCenter().post(QStringLiteral("NSApplicationDidBecomeActiveNotification"));
  EXPECT_EQ(panelsMade_, made + 1);
  EXPECT_NE(mainView().grantAccessView()->contentVC(), before);
  EXPECT_EQ(shownTab(), Tab::general);
  // Showing the tab builds it once more.
  mainView().selectTab(Tab::diskAccess);
  EXPECT_EQ(panelsMade_, made + 2);
  // The new panel must be a child of the access view, not a separate top-level widget.
  EXPECT_EQ(mainView().grantAccessView()->contentVC()->parentWidget(), mainView().grantAccessView());
}

TEST(PreferencesGrantAccess, WithoutAFactoryTheTabStaysEmpty) {
  // With no factory, both ways of building the content have to cope and leave neither a panel nor
  // a stray child widget.
  PreferencesGrantAccessView view(nullptr);
  view.updateData();
  view.refresh();
  EXPECT_EQ(view.contentVC(), nullptr);
  EXPECT_TRUE(view.findChildren<QWidget*>().isEmpty());
}

TEST_F(PreferencesWindowTest, SheetsHangBelowTheTitleBand) {
  PreferencesWC::showPreferences();
  QWidget* window = PreferencesWC::shared().window();
  // The offset and the sheet's y must agree, so that the place kept free for the title band is the
  // place where a sheet begins.
  EXPECT_EQ(AttachedSheets::sheetTopOffset(*window), 89);
  EXPECT_EQ(AttachedSheets::sheetOrigin(*window, QSize(300, 200)).y(), 89);
}

TEST_F(PreferencesWindowTest, EscapeClosesTheWindow) {
  PreferencesWC::showPreferences();
  QWidget* window = PreferencesWC::shared().window();
  window->activateWindow();
  // Activation goes through the window system and may take a while. A timeout is not treated as a
  // failure here; the check after the key press decides.
  processEventsUntil([&] { return window->isActiveWindow(); }, 2000);
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(PreferencesWC::isVisible());
}

TEST_F(PreferencesWindowTest, ItsBackgroundMovesItWhenDraggedAndAQuickClickThereMovesNothing) {
  // Counts the window moves that the code asks for, so the test needs no real dragging by the
  // window system. It stays in force until the end of the test.
  WindowSystemMovesScope system;
  PreferencesWC::showPreferences();
  QWidget& window = *PreferencesWC::shared().window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // One spot is near the top right corner and one in the middle near the bottom edge, so both the
  // title band and the lower area are tried.
  const QPoint spots[] = {QPoint(window.width() - 30, 30), QPoint(window.width() / 2, window.height() - 8)};
  // Exactly the drag distance, to the left. The spots are far enough from the left edge for the
  // pointer to remain inside.
  const QPoint beyond(-startDragDistance(), 0);
  for (const QPoint& spot : spots) {
    // childAt gives the child under the point, or null where there is just the window, so the
    // check below also shows that a child covers the spot.
    QWidget* under = window.childAt(spot);
    ASSERT_NE(under, nullptr) << spot.x() << "," << spot.y();
    // A button would take the press for itself, so the spot would not stand for the background.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(under), nullptr) << under->metaObject()->className();
    // Taken for each spot, so that moves counted at the first do not affect the second.
    const int before = system.moves->moveCount();
    // A zero offset makes this a press and release in place, which must add no move; the drag
    // after it must add exactly one.
    pressMoveAndRelease(window.windowHandle(), spot, QPoint());
    EXPECT_EQ(system.moves->moveCount(), before) << "a click on " << under->metaObject()->className();
    pressMoveAndRelease(window.windowHandle(), spot, beyond);
    EXPECT_EQ(system.moves->moveCount(), before + 1) << "a drag of " << under->metaObject()->className();
  }
}

// Works on the general view alone, without the shared window. GoogleTest makes a new fixture for
// each test, so store_ starts empty and the boxes begin with their defaults.
class PreferencesGeneralTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefaults::setStandard(store_);
    RateDialog::resetCachedValuesForTesting();
  }
  void TearDown() override {
    // Puts an empty store in place of store_, so that later tests do not read the values written
    // here.
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    RateDialog::resetCachedValuesForTesting();
  }
  // Kept as a member so that tests can look up the stored value under its key as well as through
  // RateDialog.
  std::shared_ptr<MemoryUserDefaults> store_ = std::make_shared<MemoryUserDefaults>();
};

TEST_F(PreferencesGeneralTest, TheBoxesShowTheSettingsAndWriteThemAtOnce) {
  PreferencesGeneralView view;
  view.updateData();
  PreferencesCheckboxButton* boxes[] = {view.playSoundBySelectionCheckbox(),
                                        view.playSoundOnTheFinishOfScanningCheckbox(),
                                        view.showHintForSelectedItemCheckbox(), view.regularHintCheckbox()};
  // Expected with an empty store, in the order of boxes: the first three are on and the regular
  // hint is off.
  const bool defaults[] = {true, true, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes[i]->isChecked(), defaults[i]) << i;
  EXPECT_EQ(boxes[1]->text(), "Play sound on the finish of scanning");

  // The box starts on, so one click must turn it off, both in RateDialog's answer and in the store
  // behind it.
  boxes[1]->click();
  EXPECT_FALSE(RateDialog::playSoundOnTheFinishOfScanning());
  EXPECT_EQ(store_->value("PlayFinishSound"), QVariant(false));
  boxes[3]->click();
  EXPECT_TRUE(RateDialog::showRegularHint());

  // A mixed state stores false.
  boxes[0]->setTristate(true);
  boxes[0]->setCheckState(Qt::PartiallyChecked);
  // setCheckState is a change by code and not a click, so the handler is called by hand.
  view.playSoundBySelectionChanged();
  EXPECT_FALSE(RateDialog::playSoundBySelection());

  // A change made elsewhere shows at the next showing.
  RateDialog::setShowHintForSelectedItem(false);
  // The box does not follow the setting by itself; updateData has to read it again.
  view.updateData();
  EXPECT_FALSE(boxes[2]->isChecked());
  // The mixed state was stored as false, so reloading shows a plain unticked box and the mixed
  // state is gone.
  EXPECT_EQ(boxes[0]->checkState(), Qt::Unchecked);
}

// The anonymous-data row stays hidden; the hidden-files row shows with its
// warning, off until the user ticks it.
TEST_F(PreferencesGeneralTest, OnlyTheAnonymousDataRowsStayHiddenAndTheirHandlersPost) {
  PreferencesGeneralView view;
  view.resize(640, 371);
  view.show();
  view.updateData();
  // The view itself is shown, so a false isVisible() here means that the row was hidden on its own
  // and not through its parent.
  for (QWidget* hidden : std::initializer_list<QWidget*>{view.separatorView(), view.sendAnonymousDataTextView(),
                                                         view.sendAnonymousDataCheckbox()}) {
    EXPECT_FALSE(hidden->isVisible());
  }
  for (QWidget* shown : std::initializer_list<QWidget*>{view.regularHintCheckbox(), view.separatorView1(),
                                                        view.allowRemovingHiddenFiles(),
                                                        view.allowRemovingHiddenFilesWarningLabel()}) {
    EXPECT_TRUE(shown->isVisible());
  }
  EXPECT_EQ(view.allowRemovingHiddenFiles()->text(), "Allow removing hidden files and folders");
  EXPECT_EQ(view.allowRemovingHiddenFilesWarningLabel()->stringValue(), "Removing hidden items is not recommended");

  int disabledPosts = 0;
  int hiddenFilesPosts = 0;
  // Declared after the counters that its callbacks change, so it is destroyed before them.
  NotificationObserverScope observers;
  observers.observe("AnalyticsSendingWasDisabledNotificationName", [&](const Notification&) { ++disabledPosts; });
  observers.observe("allowRemovingHiddenFilesChanged", [&](const Notification&) { ++hiddenFilesPosts; });

  PreferencesCheckboxButton& anonymous = *view.sendAnonymousDataCheckbox();
  EXPECT_TRUE(anonymous.isChecked()) << "sending is allowed when never set";
  // The box is hidden from the user, so the test sets it by code and then calls the handler that a
  // click would have run.
  anonymous.setChecked(false);
  view.sendAnonymousDataChanged();
  // Nothing changed since the call before, yet it posts again: the handler goes by the box's
  // state, not by a difference from the stored value.
  view.sendAnonymousDataChanged();
  EXPECT_EQ(disabledPosts, 2) << "each press that leaves it off posts";
  EXPECT_FALSE(RateDialog::sendAnonymousData());
  anonymous.setChecked(true);
  view.sendAnonymousDataChanged();
  EXPECT_EQ(disabledPosts, 2) << "turning it on posts nothing";
  EXPECT_TRUE(RateDialog::sendAnonymousData());

  // The user's own clicks on the shown box.
  PreferencesCheckboxButton& hiddenFiles = *view.allowRemovingHiddenFiles();
  EXPECT_FALSE(hiddenFiles.isChecked()) << "removing hidden items is off by default";
  // Real clicks here, since this box is visible. The first turns the setting on and the second off
  // again, and both post, which gives the count of 2 below.
  QTest::mouseClick(&hiddenFiles, Qt::LeftButton);
  EXPECT_TRUE(RateDialog::allowRemovingHiddenFiles());
  EXPECT_EQ(store_->value("AllowRemovingHiddenFiles"), QVariant(true));
  QTest::mouseClick(&hiddenFiles, Qt::LeftButton);
  EXPECT_FALSE(RateDialog::allowRemovingHiddenFiles());
  EXPECT_EQ(hiddenFilesPosts, 2) << "posted whatever the new value";
}

}  // namespace
