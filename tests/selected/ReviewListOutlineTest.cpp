#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <cerrno>

#include "EventLoop.h"
#include "FakeFileManager.h"
#include "FakeXdgOpen.h"
#include "ReviewListFixture.h"
#include "foundation/Geometrics.h"
#include "foundation/SimpleObservableBoolean.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "selected/OperationItemCellView.h"
#include "selected/OperationsGroup.h"
#include "selected/OperationsGroupCellView.h"
#include "selected/OperationsListItemDelegate.h"
#include "selected/RemoveErrorController.h"
#include "tasks/AdminAuthorizationError.h"
#include "uikit/AttributedTextField.h"
#include "uikit/TabsSheets.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"

namespace {

Error refusalError() { return Error{"com.zelvane", 13, "Permission denied for \"a\" <b>", {}}; }

// The text of the tool tip on screen, as the user reads it: a tip of
// markup shows its text.
QString shownToolTipText() {
  const QString tip = QToolTip::text();
  return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

// A shown review sheet over a run's items.
class ReviewListOutlineTest : public ReviewListFixture {
 protected:
  void open(const std::vector<std::shared_ptr<OperationItem>>& items) {
    items_ = items;
    representation_ = std::make_shared<OperationsListViewRepresentation>(items);
    controller_ = std::make_shared<RemoveListViewController>();
    presenter_ = std::make_shared<ReviewListPresenterDouble>();
    controller_->setDelegate(presenter_);
    QWidget* view = controller_->view();
    view->resize(900, 700);
    controller_->outlineView->setGeometry(0, 0, 900, 700);
    controller_->setModelViewRepresentation(representation_);
    view->show();
  }
  // Ends the run: `failed` lists the items that failed, the others succeed.
  void finish(const std::vector<int>& failed) {
    for (size_t at = 0; at < items_.size(); ++at) {
      const bool fails = std::find(failed.begin(), failed.end(), static_cast<int>(at)) != failed.end();
      items_[at]->setResult(fails ? OperationResult::failed(refusalError()) : OperationResult::success(),
                            fails ? std::nullopt : std::optional<QByteArray>("/trash/files/" + items_[at]->name().toUtf8()));
    }
    const auto count = static_cast<int64_t>(items_.size());
    representation_->update(OperationsManagerState::completed(count - static_cast<int64_t>(failed.size()), 0,
                                                              static_cast<int64_t>(failed.size())),
                            items_, QByteArray("/trash/files"));
  }
  ReviewOpearionsOutlineView& outline() { return *controller_->outlineView; }
  QAbstractItemModel& model() { return *outline().model(); }
  QModelIndex top(int row) { return model().index(row, 0); }
  QModelIndex child(int section, int row) { return model().index(row, 0, top(section)); }
  QPoint centre(const QRect& rect) { return rect.center(); }
  void click(const QPoint& at) { QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, at); }
  // Opens the context menu on the row at `at` and answers its enabled items.
  std::vector<bool> openContextMenu(const QPoint& at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, outline().viewport()->mapToGlobal(at));
    QApplication::sendEvent(outline().viewport(), &event);
    std::vector<bool> enabled;
    for (QAction* action : controller_->contextMenu->actions()) enabled.push_back(action->isEnabled());
    return enabled;
  }
  void chooseFromContextMenu(const QString& title) {
    for (QAction* action : controller_->contextMenu->actions()) {
      if (action->text() == title) action->trigger();
    }
    controller_->contextMenu->hide();
  }

  std::vector<std::shared_ptr<OperationItem>> items_;
  std::shared_ptr<OperationsListViewRepresentation> representation_;
  std::shared_ptr<RemoveListViewController> controller_;
  std::shared_ptr<ReviewListPresenterDouble> presenter_;
};

TEST_F(ReviewListOutlineTest, SectionsAndItemsHaveTheirRowsAndHeights) {
  open(makeItems(3));
  ASSERT_EQ(model().rowCount(), 3);
  EXPECT_EQ(outline().visualRect(top(0)).height(), 68);

  finish({1});
  ASSERT_EQ(model().rowCount(), 2);
  EXPECT_EQ(model().rowCount(top(0)), 1);
  EXPECT_EQ(model().rowCount(top(1)), 2);
  EXPECT_EQ(model().rowCount(child(0, 0)), 0);
  EXPECT_TRUE(outline().isExpanded(top(0)) && outline().isExpanded(top(1)));
  EXPECT_EQ(outline().visualRect(top(0)).height(), 44);
  EXPECT_EQ(outline().visualRect(child(0, 0)).height(), 68);
  EXPECT_EQ(model().parent(child(1, 1)), top(1));
  // No indentation: an item in a section starts at the list's edge.
  EXPECT_EQ(outline().visualRect(child(1, 0)).left(), 0);
}

// A section closed by its arrow stays closed across a reload (a change of
// the Selected list) and opens again when the rows are rebuilt.
TEST_F(ReviewListOutlineTest, ExpansionFollowsTheGroupsAcrossReloadAndRebuild) {
  open(makeItems(3));
  finish({0});
  const auto notRemoved = representation_->displayItems()[0].group;
  const QRect arrow = OperationsGroupCellView::expandButtonRect(outline().visualRect(top(0)));
  click(centre(arrow));
  EXPECT_FALSE(outline().isExpanded(top(0)));
  EXPECT_FALSE(notRemoved->isExpanded());
  EXPECT_TRUE(outline().isExpanded(top(1)));

  controller_->viewRepresentationDidChangeItems();
  EXPECT_FALSE(outline().isExpanded(top(0)));
  EXPECT_TRUE(outline().isExpanded(top(1)));

  click(centre(arrow));
  EXPECT_TRUE(outline().isExpanded(top(0)));
  EXPECT_TRUE(notRemoved->isExpanded());
  click(centre(arrow));
  ASSERT_FALSE(notRemoved->isExpanded());

  finish({0});
  EXPECT_TRUE(outline().isExpanded(top(0)));
  EXPECT_TRUE(representation_->displayItems()[0].group->isExpanded());

  // The outline's own commands mark the group too.
  outline().collapse(top(1));
  EXPECT_FALSE(representation_->displayItems()[1].group->isExpanded());
}

TEST_F(ReviewListOutlineTest, AHeaderShowsItsArrowByItsGroup) {
  open(makeItems(2));
  finish({1});
  auto& delegate = static_cast<OperationsListItemDelegate&>(*outline().itemDelegate());
  ASSERT_TRUE(delegate.configureCellFor(top(0)));
  EXPECT_EQ(delegate.groupCell().expandButtonImage(), "arrowDown");
  EXPECT_EQ(delegate.groupCell().titleText().text, "Not removed items");
  outline().collapse(top(0));
  EXPECT_EQ(delegate.groupCell().expandButtonImage(), "arrowRight");
}

// What an item cell shows for each result, during a run and after it.
TEST_F(ReviewListOutlineTest, ItemCellsShowTheirResult) {
  struct Case {
    const char* name;
    OperationResult result;
    bool processing;
    bool checkboxHidden;
    bool checkboxEnabled;
    const char* image;
  };
  const OperationResult warned = OperationResult::success(WarningMessage{"Renamed", "now \"a 2\""});
  const std::vector<Case> cases = {
      {"review", OperationResult::review(), false, false, true, ""},
      {"review while running", OperationResult::review(), true, false, false, ""},
      {"failed", OperationResult::failed(refusalError()), false, false, true, "error_state"},
      {"failed while running", OperationResult::failed(refusalError()), true, false, false, "error_state"},
      {"success", OperationResult::success(), false, true, true, "success_state"},
      {"success while running", OperationResult::success(), true, true, false, "success_state"},
      {"warning", warned, false, true, true, "warning_state"},
      {"warning while running", warned, true, true, false, "warning_state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto item = makeItem(std::string(c.name) + ".txt");
    item->setResult(c.result, std::nullopt);
    auto cell = std::make_shared<OperationItemCellView>();
    auto flag = std::make_shared<SimpleObservableBoolean>(c.processing);
    cell->setIsProcessing(flag);
    cell->configure(item);
    EXPECT_EQ(cell->checkboxHidden(), c.checkboxHidden);
    EXPECT_EQ(cell->checkboxEnabled(), c.checkboxEnabled);
    EXPECT_TRUE(cell->checkboxOn());
    EXPECT_EQ(cell->statusImage(), c.image);
    EXPECT_EQ(cell->statusButtonHidden(), QString(c.image).isEmpty());
    // The flag turning enables or disables the box without a new configuration.
    flag->setValue(!c.processing);
    EXPECT_EQ(cell->checkboxEnabled(), c.processing);
  }
}

TEST_F(ReviewListOutlineTest, AFolderTheScanCouldNotReadShowsItsSizeAsUnknown) {
  FolderSystemItem* unread = tree_.folder(root_, "locked");
  unread->setAccessDenied(true);
  unread->setCollected(true);
  const auto unreadItem = std::make_shared<OperationItem>(ItemRef(tree_.tree, unread), collection_);
  open({makeItem("read.txt", 5000), unreadItem});
  auto& delegate = static_cast<OperationsListItemDelegate&>(*outline().itemDelegate());
  const QString shown[] = {Geometrics::convertToStringFromFileSize(5000), QStringLiteral("unknown")};
  for (int row = 0; row < 2; ++row) {
    ASSERT_TRUE(delegate.configureCellFor(top(row)));
    EXPECT_EQ(delegate.itemCell().sizeText().text, shown[row]) << row;
  }
}

TEST_F(ReviewListOutlineTest, CellsReadTheResultAfreshWhenARowIsPaintedAgain) {
  open(makeItems(1));
  auto& delegate = static_cast<OperationsListItemDelegate&>(*outline().itemDelegate());
  ASSERT_TRUE(delegate.configureCellFor(top(0)));
  EXPECT_TRUE(delegate.itemCell().statusButtonHidden());
  items_[0]->setResult(OperationResult::failed(refusalError()), std::nullopt);
  ASSERT_TRUE(delegate.configureCellFor(top(0)));
  EXPECT_EQ(delegate.itemCell().statusImage(), "error_state");
}

TEST_F(ReviewListOutlineTest, UncheckingARowTakesItsItemOutOfTheSelectedList) {
  open(makeItems(2));
  const QRect box = OperationItemCellView::checkboxRect(outline().visualRect(top(1)));
  click(centre(box));
  EXPECT_EQ(collection_->selectionCalls, std::vector<std::string>{"-f1.txt"});
  EXPECT_FALSE(items_[1]->isSelected());
  // The box does not select the row.
  EXPECT_FALSE(outline().selectionModel()->isSelected(top(1)));
  click(centre(box));
  EXPECT_EQ(collection_->selectionCalls, (std::vector<std::string>{"-f1.txt", "+f1.txt"}));

  // While a run goes on the boxes do nothing.
  std::static_pointer_cast<SimpleObservableBoolean>(controller_->isProcessing())->setValue(true);
  click(centre(box));
  EXPECT_EQ(collection_->selectionCalls.size(), 2u);
}

TEST_F(ReviewListOutlineTest, TheStatusButtonIsHitOnlyWhereItShows) {
  open(makeItems(2));
  finish({0});
  // A failed row's status button takes the click; the row stays unselected.
  const QRect failedRow = outline().visualRect(child(0, 0));
  click(centre(OperationItemCellView::statusButtonRect(failedRow)));
  EXPECT_FALSE(outline().selectionModel()->isSelected(child(0, 0)));
  // A click elsewhere on a row selects it.
  click(QPoint(failedRow.center().x(), failedRow.center().y()));
  EXPECT_TRUE(outline().selectionModel()->isSelected(child(0, 0)));
  // A succeeded row hides its check box: a click there selects the row.
  const QRect doneRow = outline().visualRect(child(1, 0));
  click(centre(OperationItemCellView::checkboxRect(doneRow)));
  EXPECT_TRUE(outline().selectionModel()->isSelected(child(1, 0)));
  EXPECT_TRUE(collection_->selectionCalls.empty());
}

// The failure popover of a row opens at the status button at the row's right
// end, by the window's right edge: it shifts left to stay inside the sheet's
// window, and opens below the button when the window has no room above it.
TEST_F(ReviewListOutlineTest, AFailedRowsPopoverStaysInsideTheWindow) {
  open(makeItems(6));
  QWidget* window = controller_->view()->window();
  window->setGeometry(120, 80, 560, 540);
  const QPoint at = outline().pos();
  outline().setGeometry(at.x(), at.y(), window->width() - 2 * at.x(), window->height() - at.y() - 24);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // Nothing succeeded: the rows are the items, without sections. The first
  // row's error is long enough to need more room than there is above it.
  finish({0, 1, 2, 3, 4, 5});
  QString longError;
  for (int line = 0; line < 12; ++line) longError += QStringLiteral("The item could not be moved to the Trash.\n");
  items_[0]->setResult(OperationResult::failed(Error{"com.zelvane", 1, longError, {}}), std::nullopt);
  const QRect windowArea(window->mapToGlobal(QPoint(0, 0)), window->size());
  for (int row : {0, 5}) {
    SCOPED_TRACE(row);
    const QRect button = OperationItemCellView::statusButtonRect(outline().visualRect(top(row)));
    ASSERT_TRUE(outline().viewport()->rect().contains(button));
    click(centre(button));
    processEventsUntil([] { return QApplication::activePopupWidget() != nullptr; });
    QWidget* popover = QApplication::activePopupWidget();
    ASSERT_NE(popover, nullptr);
    const QRect shown = popover->frameGeometry();
    const QRect anchor(outline().viewport()->mapToGlobal(button.topLeft()), button.size());
    EXPECT_TRUE(windowArea.contains(shown)) << "the window " << windowArea.x() << "," << windowArea.y() << " "
                                            << windowArea.width() << "x" << windowArea.height() << ", the popover "
                                            << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                            << shown.height();
    EXPECT_FALSE(shown.intersects(anchor)) << "the popover covers its button";
    // Below the row, leaving the rows above readable, unless only above
    // is there room.
    if (windowArea.bottom() - anchor.bottom() > shown.height()) {
      EXPECT_GT(shown.top(), anchor.bottom()) << "room below: below it";
    } else {
      EXPECT_LT(shown.bottom(), anchor.top()) << "no room below: above it";
    }
    popover->close();
    processEventsUntil([] { return QApplication::activePopupWidget() == nullptr; });
  }
}

// A failed row tells why on hover and in its popover alike; an item the
// retry as administrator left says first what the user's own attempt met,
// then what became of the retry.
TEST_F(ReviewListOutlineTest, AFailedRowsReasonShowsOnHoverAndInItsPopover) {
  open(makeItems(3));
  finish({0, 1});
  const Error ownAttempt{"NSPOSIXErrorDomain", EACCES, "/scan/f1.txt: Permission denied", {}};
  items_[1]->setResult(OperationResult::failed(UnifiedRemoveErrorInfo::retryErrorAfter(
                           AdminAuthorizationError::cancelled(), ownAttempt)),
                       std::nullopt);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(controller_->view()->window()));
  const struct {
    const char* name;
    QModelIndex row;
    QString reason;
  } cases[] = {
      {"failed on the user's own attempt", child(0, 0), refusalError().localizedDescription},
      {"left by the retry", child(0, 1),
       QStringLiteral("Your own attempt: /scan/f1.txt: Permission denied\nRetry as administrator: Cancelled")},
      {"done", child(1, 0), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect row = outline().visualRect(c.row);
    ASSERT_TRUE(row.isValid());
    QToolTip::hideText();
    QHelpEvent hover(QEvent::ToolTip, row.center(), outline().viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(outline().viewport(), &hover);
    EXPECT_EQ(QToolTip::isVisible() ? shownToolTipText() : QString(), c.reason);
    if (c.reason.isEmpty()) continue;
    click(centre(OperationItemCellView::statusButtonRect(row)));
    ASSERT_TRUE(processEventsUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    QWidget* popover = QApplication::activePopupWidget();
    const auto* controller = popover->findChild<RemoveErrorController*>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->descriptionTextField->stringValue(), c.reason);
    popover->close();
    processEventsUntil([] { return QApplication::activePopupWidget() == nullptr; });
  }
  QToolTip::hideText();
}

// A failed row's reason names a long path: its tool tip wraps to a
// readable width inside the screen instead of running on one line as wide
// as the screen lets it.
TEST_F(ReviewListOutlineTest, AFailedRowsLongReasonWrapsWithinTheScreen) {
  open(makeItems(2));
  finish({0});
  const QRect screen = outline().screen()->availableGeometry();
  const QFontMetrics metrics(QToolTip::font());
  QString reason = QStringLiteral("/scan");
  while (metrics.horizontalAdvance(reason + QStringLiteral(": Operation not permitted")) < screen.width() * 3 / 4) {
    reason += QStringLiteral("/a-folder-with-a-long-name");
  }
  reason += QStringLiteral(": Operation not permitted");
  ASSERT_LT(metrics.horizontalAdvance(reason), screen.width() - 40) << "one line would still fit the screen";
  items_[0]->setResult(OperationResult::failed(Error{"NSPOSIXErrorDomain", EPERM, reason, {}}), std::nullopt);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(controller_->view()->window()));
  const QRect row = outline().visualRect(child(0, 0));
  ASSERT_TRUE(row.isValid());
  QToolTip::hideText();
  QHelpEvent hover(QEvent::ToolTip, row.center(), outline().viewport()->mapToGlobal(row.center()));
  QApplication::sendEvent(outline().viewport(), &hover);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(shownToolTipText(), reason);
  QWidget* tip = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(screen.contains(tip->geometry())) << "the tip runs off the screen";
  EXPECT_GE(tip->height(), 2 * metrics.lineSpacing()) << "the reason runs on one line " << tip->width() << " wide";
  EXPECT_LT(tip->width(), metrics.horizontalAdvance(reason));
  QToolTip::hideText();
}

// The context menu acts on the row under the pointer; the main menu's
// commands on the current row.
TEST_F(ReviewListOutlineTest, ContextMenuActsOnTheClickedRowMainMenuOnTheCurrentOne) {
  open(makeItems(3));
  outline().setCurrentIndex(top(0));
  EXPECT_EQ(openContextMenu(centre(outline().visualRect(top(2)))), (std::vector<bool>{true, true, true}));
  chooseFromContextMenu("Preview");
  controller_->performContextAction(*removeListContextMenuTypeFor(1), RemoveListOutlineViewSelectionType::selected);
  EXPECT_EQ(presenter_->quickLookPaths, (std::vector<QByteArray>{"/scan/f2.txt", "/scan/f0.txt"}));
  EXPECT_TRUE(controller_->canPerformContextAction(RemoveListContextMenuType::getInfo));

  // Below the rows, on a section, or on an item with no known place: nothing.
  EXPECT_EQ(openContextMenu(QPoint(400, 690)), (std::vector<bool>{false, false, false}));
  controller_->contextMenu->hide();
  items_[1]->setResult(OperationResult::success(), std::nullopt);
  EXPECT_EQ(openContextMenu(centre(outline().visualRect(top(1)))), (std::vector<bool>{false, false, false}));
  controller_->contextMenu->hide();
  finish({0});
  EXPECT_EQ(openContextMenu(centre(outline().visualRect(top(0)))), (std::vector<bool>{false, false, false}));
  controller_->contextMenu->hide();
  // A removed item is where the Trash put it.
  EXPECT_EQ(openContextMenu(centre(outline().visualRect(child(1, 0)))), (std::vector<bool>{true, true, true}));
  chooseFromContextMenu("Preview");
  EXPECT_EQ(presenter_->quickLookPaths.back(), "/trash/files/f1.txt");
  outline().setCurrentIndex(top(0));
  EXPECT_FALSE(controller_->canPerformContextAction(RemoveListContextMenuType::quickLook));
}

TEST_F(ReviewListOutlineTest, MenuCodesMapOntoTheListsCommands) {
  EXPECT_EQ(removeListContextMenuTypeFor(0), RemoveListContextMenuType::showInFinder);
  EXPECT_EQ(removeListContextMenuTypeFor(1), RemoveListContextMenuType::quickLook);
  EXPECT_EQ(removeListContextMenuTypeFor(2), RemoveListContextMenuType::getInfo);
  EXPECT_FALSE(removeListContextMenuTypeFor(3));
  EXPECT_EQ(static_cast<int>(RemoveListContextMenuType::getInfo), 0);
  EXPECT_EQ(static_cast<int>(RemoveListContextMenuType::quickLook), 1);
  EXPECT_EQ(static_cast<int>(RemoveListContextMenuType::showInFinder), 2);
}

// Names and folders are shown as written, never read as markup or cut (a
// name holds no slash, so the tags here are opening ones).
TEST_F(ReviewListOutlineTest, NamesAndFoldersShowLiterally) {
  FolderSystemItem* folder = tree_.folder(root_, "<b>dir<b> & \"q\"");
  const std::vector<std::string> names = {"<b>bold<b>", "say \"hi\" 'there'", "two\nlines", "$(rm -rf ~)",
                                          "-leading", "bad-\xff\xfe-bytes", "a &amp; b"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    FileSystemItem* file = tree_.file(folder, name, 10);
    const auto item = std::make_shared<OperationItem>(ItemRef(tree_.tree, file), collection_);
    auto cell = std::make_shared<OperationItemCellView>();
    cell->configure(item);
    EXPECT_EQ(cell->nameText().text, item->name());
    EXPECT_EQ(cell->nameText().text, QFile::decodeName(QByteArray::fromStdString(name)));
    EXPECT_EQ(cell->pathText().text, QString("/scan/<b>dir<b> & \"q\""));
    // One style over the whole name: nothing in it turned bold.
    EXPECT_EQ(cell->nameText().formats.size(), 1);
  }
}

TEST_F(ReviewListOutlineTest, TheDestinationOfARemovalIsTheDesktopsTrash) {
  FakeXdgOpen opener;
  open(makeItems(1));
  controller_->onShowInFinderPressed();  // no destination yet: nothing
  finish({});
  controller_->onShowInFinderPressed();
  ASSERT_TRUE(opener.waitForRuns(1));
  EXPECT_EQ(opener.urls(), QList<QUrl>{QUrl("trash:///")});
}

// The arrow beside the summary says what it does, and when neither the
// desktop's Trash nor a file manager nor an opener shows anything, the
// sheet's window says so instead of nothing happening.
TEST_F(ReviewListOutlineTest, TheDestinationArrowSaysSoOverTheWindowWhenNothingShowsIt) {
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  FakeXdgOpen nothingOpens(FakeXdgOpen::Behaviour{FakeXdgOpen::Kind::Missing});
  open(makeItems(1));
  finish({});
  auto* arrow = controller_->view()->findChild<QPushButton*>(QStringLiteral("showInFinderButton"));
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->toolTip(), QStringLiteral("Show in File Manager"));
  arrow->click();
  const auto shown = []() -> std::shared_ptr<ZVAlert> {
    for (const auto& alert : ZVAlertsManager::shared().alerts()) {
      if (alert->window() && alert->window()->isVisible()) return alert;
    }
    return nullptr;
  };
  ASSERT_TRUE(processEventsUntil([&] { return shown() != nullptr; }));
  const std::shared_ptr<ZVAlert> alert = shown();
  EXPECT_EQ(alert->messageText(), QStringLiteral("No file manager answered"));
  EXPECT_EQ(Tabs::zv_topSheet(*controller_->view()->window()), alert->window()) << "a sheet of the review's window";
  alert->endSheetModal();
}

}  // namespace

namespace {

// New sections are new rows, even where a new section is made at the
// address an old one was freed from.
TEST_F(ReviewListOutlineTest, EveryRebuildOfTheSectionsResetsTheOutline) {
  open(makeItems(3));
  finish({0});
  for (int round = 0; round < 4; ++round) {
    QSignalSpy resets(outline().model(), &QAbstractItemModel::modelReset);
    finish({round % 2});
    EXPECT_EQ(resets.count(), 1) << "round " << round;
    ASSERT_EQ(outline().model()->rowCount(top(0)), 1);
    EXPECT_TRUE(outline().isExpanded(top(0)));
  }
}

}  // namespace
