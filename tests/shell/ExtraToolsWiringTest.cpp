/*
 * Checks that the tool strip in the bottom bar and the items of the main menu lead to the same
 * commands. The tests put counting or recording callables into the tree controller's windows, then
 * click buttons or trigger actions and look at what ran. The fixture gives each test a nib of its
 * own, while the support dialog is reached through a shared presenter.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "EventLoop.h"
#include "ShownMainNib.h"
#include "shell/BottomBarBackgroundView.h"
#include "shell/CSTreeController.h"
#include "shell/MainWindowContent.h"
#include "uikit/HoverCustomButton.h"
#include "windows/AboutFactory.h"
#include "windows/ExtraToolsPanelPresenter.h"
#include "windows/SupportDialogWindowPresenter.h"
#include "windows/ZVAboutWC.h"
#include "windows/ZVSupportDialogWC.h"

namespace {

class ExtraToolsWiring : public ::testing::Test {
 protected:
  ExtraToolsWiring() { shown.nib->mainContent().resize(1100, 700); }

  CSTreeController& tree() { return *shown.nib->treeController(); }
  ExtraToolsPanelViewController& strip() { return tree().extraToolPanel()->vc(); }
  // The name has to be that of an existing item, as the callers use the result without a null
  // check.
  QAction* item(const char* name) { return shown.nib->item(QString::fromLatin1(name)); }

  ShownMainNib shown;
};

TEST_F(ExtraToolsWiring, TheStripSitsAtTheRightEndOfTheBottomBar) {
  shown.show();
  QWidget* container = shown.nib->mainContent().supportBtnsContainer();
  ASSERT_NE(container, nullptr);
  ASSERT_NE(tree().extraToolPanel(), nullptr);
  QWidget* strip = tree().extraToolPanel()->view();
  EXPECT_EQ(strip->parentWidget(), container);
  auto* bar = qobject_cast<BottomBarBackgroundView*>(container->parentWidget());
  ASSERT_NE(bar, nullptr) << "in the bottom bar";
  // The geometry may settle only once events are handled. The result of the wait is dropped
  // because the comparison below fails with both rectangles if it never does.
  processEventsUntil([&] { return strip->geometry() == container->rect(); });
  EXPECT_EQ(strip->geometry(), container->rect());
  EXPECT_TRUE(strip->isVisible());
  // Right of everything else in the bar.
  const int stripLeft = container->geometry().left();
  for (QWidget* other : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other != container && other->isVisible()) {
      // QRect::right() is left + width - 1, so a neighbour that ends exactly where the strip
      // begins passes: with left 0 and width 100 it is 99, below a strip at 100.
      EXPECT_LT(other->geometry().right(), stripLeft);
    }
  }
}

TEST_F(ExtraToolsWiring, StripMenuAndAboutReachTheMainWindowsCommands) {
  int contacts = 0;
  int helpDesks = 0;
  CSTreeController::Windows& windows = tree().windows();
  windows.openContactUs = [&] { ++contacts; };
  windows.showOptimizationTools = [&] { ++helpDesks; };
  std::function<void()> aboutContact;
  windows.makeAbout = [&](std::function<void()> contactUs) {
    // Kept so that the test can call it later as the window would, without looking for a control
    // inside the About window.
    aboutContact = contactUs;
    return std::make_unique<ZVAboutWC>();
  };
  shown.show();
  QTest::mouseClick(strip().contactUsButton(), Qt::LeftButton);
  QTest::mouseClick(strip().showHelpDeskButton(), Qt::LeftButton);
  item("aboutMenuItem")->trigger();
  ASSERT_TRUE(aboutContact);
  aboutContact();
  // One contact comes from the strip's button and one from the callback given to the About window,
  // so both have to end in openContactUs.
  EXPECT_EQ(contacts, 2);
  EXPECT_EQ(helpDesks, 1);
}

TEST_F(ExtraToolsWiring, ContactOpensTheOneSupportDialogHoweverOftenPressed) {
  shown.show();
  QTest::mouseClick(strip().contactUsButton(), Qt::LeftButton);
  ZVSupportDialogWC* const first = SupportDialogWindowPresenter::shared().vc();
  for (int press = 0; press < 3; ++press) QTest::mouseClick(strip().contactUsButton(), Qt::LeftButton);
  item("contactUsMenuItem")->trigger();
  // The pointer is compared, not the content: three more clicks and the menu item have to leave
  // the very same dialog in place.
  EXPECT_EQ(SupportDialogWindowPresenter::shared().vc(), first);
}

TEST_F(ExtraToolsWiring, AboutIsBuiltByTheFactoryKeptAndOnlyRaisedWhileShown) {
  int built = 0;
  int contacts = 0;
  tree().windows().openContactUs = [&] { ++contacts; };
  tree().windows().makeAbout = [&](std::function<void()> contactUs) {
    ++built;
    auto about = AboutFactory::generateAboutWithContactUsBlock(std::move(contactUs));
    // What the window's "Contact us" does.
    about->onContactUs()();
    return about;
  };
  item("aboutMenuItem")->trigger();
  ZVAboutWC* const first = tree().aboutWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(contacts, 1);
  // The main window is not shown here, so visibility is read rather than assumed, and both routes
  // end at two builds. If the window is visible, the second trigger builds nothing and the third,
  // after hiding, builds the second one; if not, the second trigger builds it.
  const bool onScreen = first->window() && first->window()->isVisible();
  item("aboutMenuItem")->trigger();
  if (onScreen) {
    EXPECT_EQ(built, 1) << "a visible About window is only raised";
    EXPECT_EQ(tree().aboutWindow(), first);
    first->window()->hide();
    item("aboutMenuItem")->trigger();
  }
  EXPECT_EQ(built, 2) << "a closed one is built anew and kept";
  EXPECT_NE(tree().aboutWindow(), nullptr);
}

TEST_F(ExtraToolsWiring, SettingsAboutAndContactItemsAreEnabledAndReachTheirCommands) {
  QStringList opened;
  tree().windows().showPreferences = [&] { opened << QStringLiteral("settings"); };
  tree().windows().openContactUs = [&] { opened << QStringLiteral("contact"); };
  // The menus are never opened in this test, so they are validated by hand before the enabled
  // states are read.
  shown.nib->validateMenu(item("appNameMenuItem")->menu());
  shown.nib->validateMenu(item("helpMenuItem")->menu());
  for (const char* name : {"aboutMenuItem", "showPreferencesMenuItem", "contactUsMenuItem"}) {
    EXPECT_TRUE(item(name)->isEnabled()) << name;
  }
  EXPECT_EQ(item("showPreferencesMenuItem")->text(), QStringLiteral("Settings\u2026"));
  EXPECT_EQ(item("showPreferencesMenuItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
  item("showPreferencesMenuItem")->trigger();
  item("contactUsMenuItem")->trigger();
  EXPECT_EQ(opened, (QStringList{"settings", "contact"}));
}

}  // namespace
