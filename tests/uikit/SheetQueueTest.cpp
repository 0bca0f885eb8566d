/*
 * Checks how sheets are queued, shown and ended over a parent window. Each parent has its own
 * queue: beginning a sheet shows it or lines it up behind the one already up, and ending that one
 * lets the next show. Custom sheets are placed inside the parent above views that cover it, and
 * their completion runs at once. Plain sheets, begun with a completion handler, sit in a host
 * child window and report a response code. When a plain sheet is ended by itself, that code
 * arrives through the event loop, so the tests process events before they read it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "SheetTestSupport.h"
#include "runtime/NotificationCenter.h"
#include "uikit/AttachedSheets.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/SheetsManager.h"
#include "uikit/TabsSheets.h"
#include "uikit/ZVCocoaPackageSheets.h"

#include <QFileDialog>

namespace {

using Tabs::zv_beginSheet;
using Tabs::zv_beginSheetCompletion;
using Tabs::zv_beginSheetCompletionHandler;
using Tabs::zv_endSheet;

TEST(SheetQueue, SheetsOfOneWindowShowOneAtATimeInOrder) {
  ParentWindow parent;
  auto first = makeSheetWindow();
  auto second = makeSheetWindow();
  auto third = makeSheetWindow();
  std::vector<int> ended;
  zv_beginSheetCompletion(*parent, *first, [&] { ended.push_back(1); });
  zv_beginSheetCompletion(*parent, *second, [&] { ended.push_back(2); });
  zv_beginSheetCompletion(*parent, *third, [&] { ended.push_back(3); });
  EXPECT_TRUE(isShownOver(*first, *parent));
  EXPECT_FALSE(second->isVisible());
  EXPECT_FALSE(third->isVisible());

  // The completion runs and the second sheet shows before zv_endSheet returns, as no events are
  // processed in between.
  zv_endSheet(*first);
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(isShownOver(*second, *parent));
  EXPECT_FALSE(third->isVisible());
  EXPECT_EQ(ended, (std::vector<int>{1}));

  zv_endSheet(*second);
  zv_endSheet(*third);
  EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
  // The queue is dropped together with its last sheet, and the views covering the parent go as
  // well.
  EXPECT_EQ(SheetsManager::shared()->queue(*parent), nullptr);
  EXPECT_EQ(overlayViewCount(*parent), 0);
}

TEST(SheetQueue, EachWindowHasItsOwnQueue) {
  ParentWindow left;
  ParentWindow right;
  auto leftSheet = makeSheetWindow();
  auto rightSheet = makeSheetWindow();
  zv_beginSheet(*left, *leftSheet);
  zv_beginSheet(*right, *rightSheet);
  // Both sheets are up together, because a sheet waits only behind others of the same parent.
  EXPECT_TRUE(isShownOver(*leftSheet, *left));
  EXPECT_TRUE(isShownOver(*rightSheet, *right));
  zv_endSheet(*leftSheet);
  zv_endSheet(*rightSheet);
}

// Closing, hiding or destroying a shown sheet ends it like zv_endSheet:
// the parent is uncovered and the next sheet shows.
TEST(SheetQueue, ASheetEndedByOtherMeansAdvancesTheQueue) {
  // The endings take the owning pointer by reference so that one of them can destroy the sheet.
  const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<QWidget>&)>>> endings = {
      {"close", [](std::unique_ptr<QWidget>& sheet) { sheet->close(); }},
      {"hide", [](std::unique_ptr<QWidget>& sheet) { sheet->hide(); }},
      {"destroy", [](std::unique_ptr<QWidget>& sheet) { sheet.reset(); }},
  };
  for (const auto& [name, end] : endings) {
    ParentWindow parent;
    auto first = makeSheetWindow();
    auto second = makeSheetWindow();
    int firstEnded = 0;
    zv_beginSheetCompletion(*parent, *first, [&] { ++firstEnded; });
    zv_beginSheet(*parent, *second);
    end(first);
    EXPECT_EQ(firstEnded, 1) << name;
    EXPECT_TRUE(isShownOver(*second, *parent)) << name;
    zv_endSheet(*second);
    EXPECT_EQ(overlayViewCount(*parent), 0) << name;
    // The destroyed sheet leaves a null pointer and nothing to ask. In the other two cases the
    // sheet must be a window of its own again and no longer a child of the parent.
    if (first) {
      EXPECT_TRUE(first->isWindow()) << name;
    }
  }
}

// A waiting sheet that is ended from outside, or destroyed, never shows.
TEST(SheetQueue, AWaitingSheetEndedFromOutsideLeavesTheQueue) {
  ParentWindow parent;
  auto shown = makeSheetWindow();
  auto withdrawn = makeSheetWindow();
  auto destroyed = makeSheetWindow();
  auto last = makeSheetWindow();
  std::vector<int> ended;
  zv_beginSheet(*parent, *shown);
  zv_beginSheetCompletion(*parent, *withdrawn, [&] { ended.push_back(2); });
  zv_beginSheetCompletion(*parent, *destroyed, [&] { ended.push_back(3); });
  zv_beginSheetCompletion(*parent, *last, [&] { ended.push_back(4); });
  zv_endSheet(*withdrawn);
  destroyed.reset();
  // Both completions have run while the first sheet is still up, so a caller hears of the end even
  // of a sheet that never appeared.
  EXPECT_EQ(ended, (std::vector<int>{2, 3}));
  zv_endSheet(*shown);
  EXPECT_FALSE(withdrawn->isVisible());
  // With the two sheets before it gone from the queue, the last one follows the first directly.
  EXPECT_TRUE(isShownOver(*last, *parent));
  zv_endSheet(*last);
}

TEST(SheetQueue, EndingAWindowThatIsNoSheetOnlyPostsTheCloseRequest) {
  ParentWindow parent;
  auto lonely = makeSheetWindow();
  int requests = 0;
  NotificationObserverScope scope;
  // The last argument ties the observer to this one window.
  scope.observe(
      Tabs::zv_shouldBeClosedNotification, [&](const Notification&) { ++requests; },
      KeyWindowNotifications::object(lonely.get()));
  zv_endSheet(*lonely);
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(lonely->isVisible());
  EXPECT_EQ(overlayViewCount(*parent), 0);
}

TEST(SheetQueue, AParentDestroyedWithSheetsPendingEndsThemAllAndKeepsTheirWindows) {
  InstantHostTearDown instant;
  // The parent is held by pointer so that it can be destroyed in the middle of the test, while the
  // sheets stay with their own pointers.
  auto parent = std::make_unique<ParentWindow>();
  auto shown = makeSheetWindow();
  auto waitingWindow = makeSheetWindow();
  auto waitingPlain = makeSheetWindow();
  std::vector<std::pair<int, NSModalResponse>> ended;
  // Custom completions receive no code, so the first two entries record a fixed 0; only the third
  // tests a response code.
  zv_beginSheetCompletion(**parent, *shown, [&] { ended.push_back({1, 0}); });
  zv_beginSheetCompletion(**parent, *waitingWindow, [&] { ended.push_back({2, 0}); });
  zv_beginSheetCompletionHandler(**parent, *waitingPlain, [&](NSModalResponse code) { ended.push_back({3, code}); });
  QWidget* parentWindow = parent->get();
  EXPECT_NE(SheetsManager::shared()->queue(*parentWindow), nullptr);

  parent.reset();
  // No events are processed after the parent is gone, so all three must have ended within its
  // destruction: the shown sheet first, then the waiting ones in their order.
  EXPECT_EQ(ended, (std::vector<std::pair<int, NSModalResponse>>{{1, 0}, {2, 0}, {3, ModalResponse::cancel}}));
  // The windows belong to their callers and outlive the parent.
  EXPECT_TRUE(shown->isWindow());
  EXPECT_FALSE(shown->isVisible());

  // A new window starts with an empty queue, wherever it is allocated.
  ParentWindow next;
  auto fresh = makeSheetWindow();
  // The allocator may hand out the address of the destroyed parent again. A queue left behind
  // under that address would make this sheet wait instead of showing.
  zv_beginSheet(*next, *fresh);
  EXPECT_TRUE(isShownOver(*fresh, *next));
  zv_endSheet(*fresh);
}

TEST(SheetQueue, AShownPlainSheetOfADestroyedParentEndsWithCancel) {
  InstantHostTearDown instant;
  auto parent = std::make_unique<ParentWindow>();
  auto sheet = makeSheetWindow();
  std::vector<NSModalResponse> codes;
  zv_beginSheetCompletionHandler(**parent, *sheet, [&](NSModalResponse code) { codes.push_back(code); });
  EXPECT_TRUE(sheet->isVisible());
  parent.reset();
  // The code is read straight after the parent is destroyed, without processing events, so here it
  // can't be left to the event loop as it is for a sheet ended by itself.
  EXPECT_EQ(codes, (std::vector<NSModalResponse>{ModalResponse::cancel}));
  EXPECT_TRUE(sheet->isWindow());
  EXPECT_FALSE(sheet->isVisible());
}

TEST(PlainSheets, TheHandlerReceivesTheCodeTheSheetEndedWith) {
  InstantHostTearDown instant;
  struct Case {
    const char* name;
    std::function<void(QWidget&)> end;
    NSModalResponse expected;
  };
  // The response tells how the sheet ended: the number passed to zv_endSheet, stop if none was
  // passed, or cancel if the window was closed.
  const std::vector<Case> cases = {
      {"code", [](QWidget& sheet) { zv_endSheet(sheet, 7); }, 7},
      {"no code", [](QWidget& sheet) { zv_endSheet(sheet); }, ModalResponse::stop},
      {"closed", [](QWidget& sheet) { sheet.close(); }, ModalResponse::cancel},
  };
  for (const Case& each : cases) {
    ParentWindow parent;
    auto sheet = makeSheetWindow();
    auto next = makeSheetWindow();
    std::vector<NSModalResponse> codes;
    zv_beginSheetCompletionHandler(*parent, *sheet, [&](NSModalResponse code) { codes.push_back(code); });
    // A custom sheet waits behind a plain one, since both kinds share the parent's queue.
    zv_beginSheet(*parent, *next);
    EXPECT_TRUE(sheet->isVisible()) << each.name;
    EXPECT_EQ(Tabs::zv_topSheet(*parent), sheet.get()) << each.name;
    each.end(*sheet);
    EXPECT_FALSE(sheet->isVisible()) << each.name;
    // The sheet is hidden at once but its code comes later, so events are processed until the
    // handler has run.
    ASSERT_TRUE(processEventsUntil([&] { return !codes.empty(); })) << each.name;
    EXPECT_EQ(codes, (std::vector<NSModalResponse>{each.expected})) << each.name;
    EXPECT_TRUE(isShownOver(*next, *parent)) << each.name;
    zv_endSheet(*next);
    EXPECT_EQ(overlayViewCount(*parent), 0) << each.name;
  }
}

TEST(PlainSheets, TheHostLeavesTheParentAtOnceAndGoesAfterTheDelay) {
  InstantHostTearDown instant;
  ParentWindow parent;
  auto sheet = makeSheetWindow();
  bool handled = false;
  zv_beginSheetCompletionHandler(*parent, *sheet, [&](NSModalResponse) { handled = true; });
  ASSERT_EQ(ChildWindows::childWindows(*parent).size(), 1);
  // The host has to be fetched while the sheet is up, because the list of child windows is empty
  // right after the end.
  QWidget* host = ChildWindows::childWindows(*parent).first();
  EXPECT_EQ(host->size(), parent->size());
  zv_endSheet(*sheet, ModalResponse::OK);
  EXPECT_TRUE(ChildWindows::childWindows(*parent).isEmpty());
  // No events may be processed between the end and this check, or the handler could already have
  // run.
  EXPECT_FALSE(handled);
  EXPECT_TRUE(processEventsUntil([&] { return handled; }));
  EXPECT_EQ(overlayViewCount(*parent), 0);
}

TEST(CustomSheet, TheSheetStaysCentredWhenEitherWindowResizes) {
  ParentWindow parent(QSize(800, 600));
  auto sheet = makeSheetWindow(QSize(300, 200));
  zv_beginSheet(*parent, *sheet);
  // Centred in 800 by 600, the sheet starts at (800 - 300) / 2 = 250 across and (600 - 200) / 2 =
  // 200 down.
  EXPECT_EQ(sheet->geometry(), QRect(250, 200, 300, 200));
  parent->resize(1000, 701);
  // The odd height gives (701 - 200) / 2 = 250.5, which is rounded down to 250.
  EXPECT_EQ(sheet->pos(), QPoint(350, 250));
  sheet->resize(400, 300);
  // The larger sheet moves to (1000 - 400) / 2 = 300 across, and 200.5 down becomes 200.
  EXPECT_EQ(sheet->pos(), QPoint(300, 200));
  zv_endSheet(*sheet);
}

TEST(CustomSheet, AParentWithATopOffsetHangsItsSheetsFromIt) {
  ParentWindow parent(QSize(800, 600));
  AttachedSheets::setSheetTopOffset(*parent, 89);
  auto sheet = makeSheetWindow(QSize(300, 200));
  zv_beginSheet(*parent, *sheet);
  // The offset replaces the vertical position alone; across, the sheet is centred at 250 as
  // before.
  EXPECT_EQ(sheet->geometry(), QRect(250, 89, 300, 200));
  parent->resize(1000, 701);
  EXPECT_EQ(sheet->pos(), QPoint(350, 89)) << "still centred across";
  // Without the offset the next placement centres it both ways again.
  AttachedSheets::setSheetTopOffset(*parent, std::nullopt);
  parent->resize(800, 600);
  EXPECT_EQ(sheet->pos(), QPoint(250, 200));
  zv_endSheet(*sheet);
}

TEST(PlainSheets, AParentWithATopOffsetHangsThemFromIt) {
  QWidget parent;
  parent.resize(800, 600);
  auto sheet = makeSheetWindow(QSize(300, 200));
  // The sheet is begun on AttachedSheets directly instead of through the zv_ functions, and over a
  // bare QWidget.
  AttachedSheets::beginSheet(parent, *sheet, [](NSModalResponse) {});
  EXPECT_EQ(sheet->pos(), QPoint(250, 200));
  AttachedSheets::setSheetTopOffset(parent, 89);
  EXPECT_EQ(sheet->pos(), QPoint(250, 89)) << "the shown sheet moves at once";
  AttachedSheets::endSheet(parent, *sheet);
}

// A click through the window system, received by whatever lies under it.
void clickInWindow(QWidget& window, QPoint position) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, position);
}

TEST(CustomSheet, TheParentIsCoveredAndBlockedWhileTheSheetIsUp) {
  ParentWindow parent;
  auto sheet = makeSheetWindow();
  zv_beginSheet(*parent, *sheet);
  EXPECT_EQ(overlayViewCount(*parent), 2);
  // Only direct children are searched, so a view of the same type deeper down, such as inside the
  // sheet, can't be taken for the parent's own.
  auto* blocker = parent->findChild<NotEventTransparentView*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->geometry(), parent->rect());
  // The overlay lies above the parent's own controls, the sheet above it.
  EXPECT_EQ(parent->childAt(parent.button->geometry().center()), blocker);
  clickInWindow(*parent, parent.button->geometry().center());
  EXPECT_EQ(parent.buttonClicks, 0);
  EXPECT_EQ(parent->childAt(sheet->geometry().center()), sheet.get());

  zv_endSheet(*sheet);
  EXPECT_EQ(overlayViewCount(*parent), 0);
  // The same click now reaches the button, which shows that the count of 0 above came from the
  // covering view and not from a click that missed.
  clickInWindow(*parent, parent.button->geometry().center());
  EXPECT_EQ(parent.buttonClicks, 1);
}

TEST(CustomSheet, TheFocusStaysInTheSheet) {
  ParentWindow parent;
  auto* field = new QLineEdit(parent.get());
  field->setGeometry(10, 60, 200, 30);
  field->show();
  auto sheet = makeSheetWindow();
  auto* sheetField = new QLineEdit(sheet.get());
  zv_beginSheet(*parent, *sheet);
  EXPECT_TRUE(processEventsUntil([&] { return sheetField->hasFocus(); }));
  // The parent's field asks for the focus while the sheet is up; the sheet must have it back once
  // events have been processed.
  field->setFocus();
  EXPECT_TRUE(processEventsUntil([&] { return sheetField->hasFocus(); }));
  zv_endSheet(*sheet);
  // The same request succeeds after the end, so nothing holds on to the focus any longer.
  field->setFocus();
  EXPECT_TRUE(processEventsUntil([&] { return field->hasFocus(); }));
}

TEST(TopSheet, FindsTheInnermostSheetAtAnyDepth) {
  InstantHostTearDown instant;
  ParentWindow parent;
  EXPECT_EQ(Tabs::zv_topSheet(*parent), nullptr);
  EXPECT_EQ(&Tabs::zv_topSheetSelfIfNoSheets(*parent), parent.get());
  EXPECT_FALSE(Tabs::zv_hasAnySheet(*parent));

  auto custom = makeSheetWindow(QSize(400, 300));
  zv_beginSheet(*parent, *custom);
  EXPECT_EQ(Tabs::zv_topSheet(*parent), custom.get());
  EXPECT_TRUE(Tabs::zv_hasAnySheet(*parent));
  // AttachedSheets has no parent on record for a custom sheet, so finding the top sheet can't rely
  // on that relation alone.
  EXPECT_EQ(AttachedSheets::sheetParent(*custom), nullptr);

  auto inner = makeSheetWindow(QSize(200, 100));
  // The inner sheet is a plain one over a custom one, so the search has to pass through both
  // kinds. A null handler is allowed when the code is of no interest.
  zv_beginSheetCompletionHandler(*custom, *inner, nullptr);
  EXPECT_EQ(Tabs::zv_topSheet(*parent), inner.get());
  EXPECT_EQ(&Tabs::zv_topSheetSelfIfNoSheets(*custom), inner.get());

  zv_endSheet(*inner);
  // The inner sheet's host has to be gone from the custom sheet before that one is ended in its
  // turn.
  processEventsUntil([&] { return ChildWindows::childWindows(*custom).isEmpty(); });
  zv_endSheet(*custom);
  EXPECT_FALSE(Tabs::zv_hasAnySheet(*parent));
}

TEST(OpenPanelSheets, TheHandlerHearsOkOrCancel) {
  InstantHostTearDown instant;
  for (const bool accept : {true, false}) {
    ParentWindow parent;
    QFileDialog panel;
    // A native dialog would bypass the widget, which has to be a real one here to be shown as a
    // sheet and finished by the test.
    panel.setOption(QFileDialog::DontUseNativeDialog);
    std::vector<NSModalResponse> codes;
    ZVCocoaPackage::zv_beginSheetModalForWindow(panel, *parent, [&](NSModalResponse code) { codes.push_back(code); });
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(Tabs::zv_hasAnySheet(*parent));
    // QFileDialog declares done as protected, while it is public in QDialog, so the call goes
    // through the base class and still reaches the override.
    QDialog& dialog = panel;
    dialog.done(accept ? QDialog::Accepted : QDialog::Rejected);
    ASSERT_TRUE(processEventsUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, (std::vector<NSModalResponse>{accept ? ModalResponse::OK : ModalResponse::cancel}));
    // The sheet may leave the parent only after the handler has heard the code, so this is waited
    // for separately.
    EXPECT_TRUE(processEventsUntil([&] { return !Tabs::zv_hasAnySheet(*parent); }));
  }
}

}  // namespace
