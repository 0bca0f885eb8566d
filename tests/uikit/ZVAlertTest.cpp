/*
 * Puts alerts through their whole life on a live Qt window: made by makeAlert, started with
 * beginSheet or runModal, ended by a click, a key, a close or a call from outside. The Results
 * handler gathers what each sheet reports, so comparing its whole list checks both the value and
 * how often the handler ran. Button results start at 1000, and 0 stands for an ending without a
 * button. Sheets begun on one parent wait their turn, and ZVAlertsManager::shared() is the list
 * that isListed consults, so a leftover alert or style there is state shared between alerts.
 */
#include "AlertTestSupport.h"
#include "runtime/MainThread.h"
#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AttributedTextField.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/TabsSheets.h"

namespace {

// With titles Move, Copy and Cancel, pressing index 2 gives 1000 + 2 = 1002. An alert without
// titles still has a button at index 0 to press, and it reports 1000.
TEST_F(AlertTest, TheResultIsOneThousandPlusTheIndexOfThePressedButton) {
  struct Case {
    QStringList titles;
    int pressed;
    NSModalResponse expected;
  };
  const std::vector<Case> cases = {
      {{}, 0, 1000},
      {{"Save", "Discard"}, 0, 1000},
      {{"Save", "Discard"}, 1, 1001},
      {{"Move", "Copy", "Cancel"}, 2, 1002},
      {{"A", "B", "C", "D"}, 2, 1002},
  };
  for (const Case& each : cases) {
    ParentWindow parent;
    auto alert = makeAlert(each.titles);
    Results results;
    alert->beginSheetModalForWindow(*parent, results.handler());
    pressButton(*alert, each.pressed);
    EXPECT_EQ(results.values, (std::vector<NSModalResponse>{each.expected})) << each.titles.join(",").toStdString();
    // The titles come back as they were given: for the alert without titles the list stays empty,
    // although a button was pressed.
    EXPECT_EQ(alert->buttons(), each.titles);
    EXPECT_FALSE(alert->window()->isVisible());
    EXPECT_FALSE(isListed(*alert));
  }
}

// Escape looks for Cancel wherever it stands: in Delete, Cancel it is index 1, so 1001. Without a
// Cancel the last button answers, so Keep, Delete, Later gives 1002. With four titles the last one
// has no button on show, so Escape does nothing and the alert stays open.
TEST_F(AlertTest, EscapePressesCancelOrTheLastButtonAndReturnTheFirst) {
  struct Case {
    QStringList titles;
    std::optional<NSModalResponse> escape;
  };
  const std::vector<Case> cases = {
      {{}, 1000},
      {{"OK"}, 1000},
      {{"Cancel", "Delete"}, 1000},
      {{"Delete", "Cancel"}, 1001},
      {{"Keep", "Delete", "Later"}, 1002},
      {{"A", "B", "C", "D"}, std::nullopt},
  };
  for (const Case& each : cases) {
    const std::string name = each.titles.join(",").toStdString();
    ParentWindow parent;
    auto alert = makeAlert(each.titles);
    Results results;
    alert->beginSheet(*parent, results.handler());
    pressKey(*alert, Qt::Key_Escape);
    if (each.escape) {
      EXPECT_EQ(results.values, (std::vector<NSModalResponse>{*each.escape})) << name;
    } else {
      EXPECT_TRUE(results.values.empty()) << name;
      EXPECT_TRUE(alert->window()->isVisible()) << name;
      // Escape left this alert on the parent. It has to be ended here, because the next alert
      // begun on the same parent would otherwise wait behind it and get no keys.
      alert->endSheetModal();
    }

    auto again = makeAlert(each.titles);
    Results returned;
    again->beginSheet(*parent, returned.handler());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      // Once a key has answered, the alert is over, so the next key is not sent to it.
      if (!returned.values.empty()) break;
      pressKey(*again, key);
    }
    EXPECT_EQ(returned.values, (std::vector<NSModalResponse>{1000})) << name;
  }
}

// Runs from one to four titles. The fourth gets no button of its own, yet it still counts in
// buttons().
TEST_F(AlertTest, AtMostThreeButtonsShowEach112Wide) {
  for (int count = 1; count <= 4; ++count) {
    ParentWindow parent;
    QStringList titles;
    for (int index = 0; index < count; ++index) titles << QStringLiteral("Button %1").arg(index);
    auto alert = makeAlert(titles);
    alert->beginSheet(*parent);
    ZVCustomAlertWindowImpl& window = impl(*alert);
    // The order must match the indexes of responseButton, since the loop below checks button and
    // constraint by the same index.
    LayoutConstraint* widths[] = {window.outlets().firstButtonWidthLayoutConstraint,
                                  window.outlets().secondButtonWidthLayoutConstraint,
                                  window.outlets().thirdButtonWidthLayoutConstraint};
    for (int index = 0; index < 3; ++index) {
      HoverCustomButton& button = *responseButton(*alert, index);
      // With two titles, indexes 0 and 1 are shown at 112 while index 2 is hidden, its width
      // constraint falls to 2 and its title is empty.
      const bool shown = index < count;
      EXPECT_EQ(button.isVisible(), shown) << count << " " << index;
      EXPECT_EQ(widths[index]->constant(), shown ? 112 : 2) << count << " " << index;
      EXPECT_EQ(button.title(), shown ? titles.at(index) : QString()) << count << " " << index;
      if (shown) {
        EXPECT_EQ(button.width(), 112);
      }
    }
    EXPECT_EQ(alert->buttons().size(), count);
    alert->endSheetModal();
  }
}

TEST_F(AlertTest, TheButtonsSitLeftToRightAtTheBottomRight) {
  ParentWindow parent;
  auto alert = makeAlert({"First", "Second", "Third"});
  alert->beginSheet(*parent);
  const QRect first = responseButton(*alert, 0)->geometry();
  const QRect second = responseButton(*alert, 1)->geometry();
  const QRect third = responseButton(*alert, 2)->geometry();
  EXPECT_LT(first.right(), second.left());
  EXPECT_LT(second.right(), third.left());
  // QRect::right() is the last column inside the rectangle, so one is added to get the edge
  // itself. In a window 642 wide, a margin of 24 puts that edge at 618.
  EXPECT_EQ(third.right() + 1, alert->window()->width() - 24);
  EXPECT_EQ(first.bottom(), third.bottom());
  alert->endSheetModal();
}

// The handler reads the checkbox itself, so the alert's window and its checkbox must still exist,
// with their state kept, when the handler runs.
TEST_F(AlertTest, TheCheckboxIsReadAfterTheAlertEnded) {
  for (const bool tick : {true, false}) {
    ParentWindow parent;
    auto alert = makeAlert({"Remove", "Cancel"});
    alert->setShowsSuppressionButton(true);
    std::optional<bool> ticked;
    alert->beginSheet(*parent, [&](NSModalResponse) { ticked = alert->suppressionButton()->isChecked(); });
    EXPECT_TRUE(alert->suppressionButton()->isVisible());
    if (tick) click(*alert->suppressionButton());
    // Ticking the checkbox must not end the alert; the handler waits for a button.
    EXPECT_FALSE(ticked.has_value());
    pressButton(*alert, 0);
    // An empty optional equals neither true nor false, so a handler that did not run fails the
    // unticked case as well.
    EXPECT_EQ(ticked, tick);
  }
}

// The bottom edge of the checkbox stays at 157 either way: 176 - 19 with the checkbox shown and
// 172 - 15 without. The 4 pixels gained in height all go below it.
TEST_F(AlertTest, TheCheckboxMakesTheWindowTallerAndTheSpaceBelowItWider) {
  struct Case {
    bool shows;
    int height;
    int spaceBelow;
  };
  for (const Case& each : {Case{true, 176, 19}, Case{false, 172, 15}}) {
    auto alert = makeAlert({"OK"});
    alert->setShowsSuppressionButton(each.shows);
    // Lays the window out without showing it. That is why the last check uses isHidden():
    // isVisible() would be false for both cases in a window that is not on screen.
    alert->prepareWindow();
    QWidget& window = *alert->window();
    const QRect checkbox = alert->suppressionButton()->geometry();
    // The informative text lies in a view that scrolls it.
    const QRect informative = impl(*alert).outlets().informativeTextScrollView->geometry();
    EXPECT_EQ(window.height(), each.height);
    EXPECT_EQ(window.width(), 642);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.height() - (checkbox.y() + checkbox.height()), each.spaceBelow);
    // 15 at least: beside a checkbox lower than the buttons the text ends
    // above the buttons.
    EXPECT_GE(checkbox.y() - (informative.y() + informative.height()), 15);
    EXPECT_LE(informative.y() + informative.height(), responseButton(*alert, 0)->geometry().y());
    EXPECT_EQ(alert->suppressionButton()->isHidden(), !each.shows);
  }
}

// However many lines the informative text wraps into, its last line ends
// with room to spare above the buttons, and every line is shown.
TEST_F(AlertTest, WrappedTextEndsWellAboveTheButtons) {
  const QString longText =
      QStringLiteral("The folder cannot be scanned because it was removed or renamed after it was listed. ").repeated(6);
  for (const bool checkbox : {false, true}) {
    SCOPED_TRACE(checkbox ? "with the checkbox" : "without the checkbox");
    auto alert = makeAlert({"OK", "Cancel"});
    alert->setInformativeText(longText);
    alert->setShowsSuppressionButton(checkbox);
    alert->prepareWindow();
    QWidget& window = *alert->window();
    // geometry() is relative to a widget's own parent, and the scroll view and the button need not
    // share one. Mapping both into the window makes their positions comparable.
    const auto inWindow = [&window](const QWidget& widget) {
      return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    };
    const QRect informative = inWindow(*impl(*alert).outlets().informativeTextScrollView);
    const QRect button = inWindow(*responseButton(*alert, 0));
    // 176 is the taller of the two heights that a short text gives, so a greater height proves
    // that the window grew for the wrapped lines.
    EXPECT_GT(window.height(), 176) << "the text wraps over several lines";
    EXPECT_GE(button.top() - (informative.bottom() + 1), 12);
    // The label tells how tall it must be at the width of the scroll view. A view at least that
    // tall shows the whole text without scrolling.
    EXPECT_GE(informative.height(), impl(*alert).informativeTextLabel()->heightForWidth(informative.width()));
  }
}

TEST_F(AlertTest, TheTextsAndTheIconAreShown) {
  ParentWindow parent;
  auto alert = makeAlert({"OK"}, QStringLiteral("Remove 3 items?"));
  alert->setInformativeText(QStringLiteral("They go to the Trash."));
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  alert->setIcon(QIcon(pixmap));
  alert->beginSheet(*parent);
  EXPECT_EQ(impl(*alert).messageTextLabel()->stringValue(), QStringLiteral("Remove 3 items?"));
  EXPECT_EQ(impl(*alert).informativeTextLabel()->stringValue(), QStringLiteral("They go to the Trash."));
  // Pixel 8, 8 is in the middle of the 16 by 16 source, so it is red only if the image view got
  // its picture from the icon that was set.
  EXPECT_EQ(impl(*alert).iconImageView()->pixmap().toImage().pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(impl(*alert).iconImageView()->geometry(), QRect(24, 24, 76, 76));
  alert->endSheetModal();
}

// Deleting the window before the start leaves nothing to show. A sheet must still run its handler,
// once and with 0, and leave no sheet on the parent that would block later ones; runModal must
// return 0 instead of waiting.
TEST_F(AlertTest, AnAlertWithoutAWindowReportsZero) {
  ParentWindow parent;
  auto sheet = makeAlert({"OK"});
  delete sheet->window();
  Results results;
  sheet->beginSheet(*parent, results.handler());
  EXPECT_EQ(results.values, (std::vector<NSModalResponse>{0}));
  EXPECT_FALSE(isListed(*sheet));
  EXPECT_FALSE(Tabs::zv_hasAnySheet(*parent));

  auto modal = makeAlert({"OK"});
  delete modal->window();
  EXPECT_EQ(modal->runModal(), 0);
  EXPECT_FALSE(isListed(*modal));
}

TEST_F(AlertTest, TwoAlertsBegunBackToBackShowOneAfterTheOther) {
  ParentWindow parent;
  auto first = makeAlert({"OK", "Cancel"});
  auto second = makeAlert({"OK", "Cancel"});
  // The number beside each result tells the two alerts apart, so the final comparison checks the
  // order of the handlers as well as their values.
  std::vector<std::pair<int, NSModalResponse>> handled;
  first->beginSheet(*parent, [&](NSModalResponse result) { handled.push_back({1, result}); });
  second->beginSheet(*parent, [&](NSModalResponse result) { handled.push_back({2, result}); });
  EXPECT_TRUE(isShownOver(*first->window(), *parent));
  EXPECT_FALSE(second->window()->isVisible());

  // Ending the first alert is what brings up the second. Index 1 gives 1001 for the first, then
  // index 0 gives 1000 for the second.
  pressButton(*first, 1);
  EXPECT_TRUE(isShownOver(*second->window(), *parent));
  EXPECT_FALSE(first->window()->isVisible());
  pressButton(*second, 0);
  EXPECT_EQ(handled, (std::vector<std::pair<int, NSModalResponse>>{{1, 1001}, {2, 1000}}));
  EXPECT_FALSE(Tabs::zv_hasAnySheet(*parent));
}

// All three sheets share one Results, so the single 1000 at the end can only come from the last
// one, which was pressed. endSheetModal reports nothing, unlike closing the window, which reports
// 0.
TEST_F(AlertTest, EndingASheetFromOutsideSkipsTheHandler) {
  ParentWindow parent;
  auto shown = makeAlert({"OK"});
  auto waiting = makeAlert({"OK"});
  auto last = makeAlert({"OK"});
  Results results;
  shown->beginSheet(*parent, results.handler());
  waiting->beginSheet(*parent, results.handler());
  last->beginSheet(*parent, results.handler());
  // This alert is ended before its turn came. It must leave the queue, or it would appear when the
  // shown one ends, in place of the last.
  waiting->endSheetModal();
  shown->endSheetModal();
  EXPECT_TRUE(results.values.empty());
  EXPECT_FALSE(isListed(*shown));
  EXPECT_FALSE(isListed(*waiting));
  EXPECT_FALSE(waiting->window()->isVisible());
  EXPECT_TRUE(isShownOver(*last->window(), *parent));
  pressButton(*last, 0);
  EXPECT_EQ(results.values, (std::vector<NSModalResponse>{1000}));
}

TEST_F(AlertTest, ASheetClosedByOtherMeansReportsZeroAndTheNextShows) {
  ParentWindow parent;
  auto closed = makeAlert({"OK"});
  auto next = makeAlert({"OK"});
  Results results;
  closed->beginSheet(*parent, results.handler());
  next->beginSheet(*parent, results.handler());
  // Closing the window goes past the buttons and endSheetModal. The handler still has to run, and
  // the queue has to move on to the next alert.
  closed->window()->close();
  EXPECT_EQ(results.values, (std::vector<NSModalResponse>{0}));
  EXPECT_FALSE(isListed(*closed));
  EXPECT_TRUE(isShownOver(*next->window(), *parent));
  pressButton(*next, 0);
  EXPECT_EQ(results.values, (std::vector<NSModalResponse>{0, 1000}));
}

TEST_F(AlertTest, AParentDestroyedWithAlertsPendingReportsZeroForEach) {
  auto parent = std::make_unique<ParentWindow>();
  std::vector<std::pair<int, NSModalResponse>> handled;
  std::weak_ptr<ZVAlert> shownAlert;
  // The shared pointer goes at the end of each round, so from then on the alerts live only because
  // they were begun on the parent. The number is captured by value, as the loop variable changes,
  // while the list is captured by reference.
  for (int number : {1, 2, 3}) {
    auto alert = makeAlert({"OK"});
    if (number == 1) shownAlert = alert;
    alert->beginSheet(**parent, [&handled, number](NSModalResponse result) { handled.push_back({number, result}); });
  }
  // Destroying the parent ends the shown alert and the two waiting ones, and their handlers run in
  // the order in which they were begun.
  parent.reset();
  EXPECT_EQ(handled, (std::vector<std::pair<int, NSModalResponse>>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_TRUE(ZVAlertsManager::shared().alerts().empty());
  // The alerts go once the events of their ending are done.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shownAlert.expired());
}

TEST_F(AlertTest, AnAlertIsListedWhileItsOwnerHoldsItOrWhileItIsShown) {
  auto neverShown = makeAlert({"OK"});
  // The address is kept for comparison only. After the reset it may point to a destroyed object,
  // so it must not be followed.
  const ZVAlert* neverShownAddress = neverShown.get();
  EXPECT_TRUE(isListed(*neverShown));
  neverShown.reset();
  for (const auto& listed : ZVAlertsManager::shared().alerts()) EXPECT_NE(listed.get(), neverShownAddress);

  ParentWindow parent;
  Results results;
  auto shown = makeAlert({"OK"});
  const std::weak_ptr<ZVAlert> weak = shown;
  shown->beginSheet(*parent, results.handler());
  // Drops the test's only strong reference. The weak pointer then shows whether the sheet on
  // screen keeps its alert alive by itself.
  shown.reset();
  ASSERT_FALSE(weak.expired());
  EXPECT_TRUE(isListed(*weak.lock()));
  // The temporary from lock() holds the alert until the whole statement is done, so it outlives
  // the press that ends it.
  pressButton(*weak.lock(), 0);
  EXPECT_EQ(results.values, (std::vector<NSModalResponse>{1000}));
  // Objects handed to deleteLater() wait for the event loop. Sending the deferred deletions by
  // hand lets the alert go before the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(weak.expired());
}

TEST_F(AlertTest, AnAlertWithoutALookShowsEmptyTextsAndPlainButtons) {
  // The styles are shared by the manager, so they are cleared before the alert is made. The
  // message text is then left out of its label, while the button loses its image but keeps its
  // title.
  ZVAlertsManager::shared().setStyles(std::nullopt);
  auto alert = makeAlert({"OK"}, QStringLiteral("Message"));
  alert->prepareWindow();
  EXPECT_TRUE(impl(*alert).messageTextLabel()->stringValue().isEmpty());
  EXPECT_TRUE(impl(*alert).informativeTextLabel()->stringValue().isEmpty());
  EXPECT_TRUE(responseButton(*alert, 0)->image().isNull());
  EXPECT_EQ(responseButton(*alert, 0)->title(), QStringLiteral("OK"));
}

TEST_F(AlertTest, RunModalReturnsThePressedButtonOrZeroWhenClosedOtherwise) {
  struct Case {
    const char* name;
    std::function<void(ZVAlert&)> act;
    NSModalResponse expected;
  };
  const std::vector<Case> cases = {
      {"second button", [](ZVAlert& alert) { pressButton(alert, 1); }, 1001},
      {"escape", [](ZVAlert& alert) { QTest::keyClick(alert.window(), Qt::Key_Escape); }, 1001},
      {"closed", [](ZVAlert& alert) { alert.window()->close(); }, 0},
  };
  for (const Case& each : cases) {
    auto alert = makeAlert({"Retry", "Cancel"});
    // runModal does not return until the alert has ended, so the action must be queued first. It
    // then runs from inside the modal loop and waits for the window to be visible before it acts.
    MainThread::dispatchAsync([&] {
      processEventsUntil([&] { return alert->window()->isVisible(); });
      each.act(*alert);
    });
    EXPECT_EQ(alert->runModal(), each.expected) << each.name;
    EXPECT_FALSE(alert->window()->isVisible()) << each.name;
    EXPECT_FALSE(isListed(*alert)) << each.name;
  }
}

// Right after a dialog closes no window is active until the window manager
// makes the one below it active again: a modal alert opened then is still
// centred on the window the user was working in, not on the screen.
TEST_F(AlertTest, AModalAlertIsCentredOnTheLastActiveWindowWhenNoneIsActive) {
  QWidget main;
  main.setGeometry(10, 10, 700, 500);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  {
    // The panel was the last window to be active, but it is hidden and then destroyed. The alert
    // must pass over it and fall back to the main window, which is still on screen.
    QWidget panel;
    panel.setGeometry(300, 200, 300, 200);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.hide();
  }
  // Brings about the state under test by hand, and the assertion stops the test if some window is
  // still active.
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);

  auto alert = makeAlert({"OK"});
  QPoint centre;
  MainThread::dispatchAsync([&] {
    processEventsUntil([&] { return alert->window()->isVisible(); });
    // Taken while the alert is on screen and before the press that ends it, since the window is
    // hidden again when runModal returns.
    centre = alert->window()->frameGeometry().center();
    pressButton(*alert, 0);
  });
  EXPECT_EQ(alert->runModal(), 1000);
  // The Manhattan length adds the horizontal and vertical distance, so being off by 2 in both
  // directions, 4 in total, still passes.
  EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 4)
      << "alert centred at " << centre.x() << "," << centre.y();
}

TEST_F(AlertTest, TheLinkButtonRunsItsActionAndTheAlertStaysOpen) {
  ParentWindow parent;
  auto alert = makeAlert({"OK"});
  int pressed = 0;
  alert->setLinkButtonTitle(QStringLiteral("Learn more"));
  alert->setLinkButtonAction([&] { ++pressed; });
  Results results;
  alert->beginSheet(*parent, results.handler());
  CustomButton& link = *impl(*alert).readMoreButton();
  EXPECT_TRUE(link.isVisible());
  EXPECT_EQ(link.title(), QStringLiteral("Learn more"));
  click(link);
  // The second click proves that the link stays usable after its action ran, and the empty results
  // show that neither click ended the alert.
  click(link);
  EXPECT_EQ(pressed, 2);
  EXPECT_TRUE(results.values.empty());
  alert->setLinkButtonTitle(std::nullopt);
  EXPECT_FALSE(link.isVisible());
  EXPECT_EQ(link.title(), QString());
  pressButton(*alert, 0);
  EXPECT_EQ(results.values, (std::vector<NSModalResponse>{1000}));
}

}  // namespace
