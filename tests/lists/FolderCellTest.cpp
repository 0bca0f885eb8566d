/*
 * Checks how a row of the folder list looks and reacts: its checkbox or lock button, size, name,
 * tip, explanation popover and background band. Some tests configure a bare cell with a row and
 * read its properties back. Others use a shown outline in which one cell, as the delegate, draws
 * all rows, and send it real mouse and tip events. Both kinds take their items from a small
 * scanned tree with one item for each rule. The setting for hidden files and the preferences
 * callback are static, so they must be put back after use.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <vector>

#include "ScanTreeFixture.h"
#include "appstyle/LinkButton.h"
#include "appstyle/MessagePopoverController.h"
#include "foundation/RateDialog.h"
#include "lists/FileCellView.h"
#include "lists/FolderOutlineView.h"
#include "lists/OutlineCellViewListener.h"
#include "lists/OutlineFileCellView.h"
#include "lists/OutlineListRowView.h"
#include "lists/OutlineListSubItem.h"
#include "lists/PreviewViewController.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "uikit/TableViewCells.h"

namespace {

using Accessory = OutlineFileCellView::Accessory;

// A scanned "/" with a protected folder, a home-like folder with plain,
// hidden and collected items, a package and a pseudo entry.
struct CellTree {
  // The initializers below run in declaration order, and each uses members above it: the fixture
  // makes the root, the root takes the folders, and the folders take their files. Reordering the
  // fields would use them before they are set.
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/");
  FolderSystemItem* usr = fixture.folder(root, "usr");
  FolderSystemItem* work = fixture.folder(root, "work");
  FileSystemItem* plain = fixture.file(work, "notes.txt", 5000);
  FileSystemItem* hidden = fixture.file(work, ".secret", 5000, true);
  FolderSystemItem* picked = fixture.folder(work, "picked");
  FileSystemItem* inPicked = fixture.file(picked, "inside.bin", 4000);
  FolderSystemItem* app = fixture.package(work, "Tool.app");
  SpecialSystemItem* special = fixture.special(work, SpecialSystemItemType::purgeable, 100);
  FolderSystemItem* unread = fixture.folder(work, "locked");

  // The marks are set before finish() closes the tree. The file inside "picked" is not marked
  // itself; it is locked because its folder is collected.
  CellTree() {
    picked->setCollected(true);
    unread->setAccessDenied(true);
    TreeFixture::finish(root);
  }
  // Puts the static setting back to false. Tests that expect the hidden file to be locked but
  // never set the value themselves depend on this.
  ~CellTree() { RateDialog::setAllowRemovingHiddenFiles(false); }
};

TEST(OutlineFileCellView, ShowsACheckboxOrTheLockButtonOfTheSelectionRules) {
  struct Case {
    const char* name;
    // A pointer to a member picks the item from a tree that is built after the table. It can name
    // only fields declared as FileSystemItem*, so rows for folders and the pseudo entry hold null
    // here.
    FileSystemItem* CellTree::*item;
    bool allowHidden;
    Accessory accessory;
    QString infoImage;
    bool checkboxOn;
    bool disclosure;
    qreal contentsAlpha;
  };
  const Case cases[] = {
      {"plain file", &CellTree::plain, false, Accessory::checkbox, "", false, false, 1.0},
      {"hidden file, hidden items refused", &CellTree::hidden, false, Accessory::infoButton, "box_empty_background",
       false, false, 0.55},
      {"hidden file, hidden items allowed", &CellTree::hidden, true, Accessory::checkbox, "", false, false, 0.55},
      {"collected folder", nullptr, false, Accessory::checkbox, "", true, true, 1.0},
      {"inside a collected folder", &CellTree::inPicked, false, Accessory::infoButton, "parent_selected_icon", false,
       false, 1.0},
      {"package", nullptr, false, Accessory::checkbox, "", false, false, 1.0},
      {"protected system folder", nullptr, false, Accessory::infoButton, "btn_info", false, true, 1.0},
      {"pseudo entry", nullptr, false, Accessory::infoButton, "btn_info", false, false, 1.0},
      {"folder the scan could not read", nullptr, false, Accessory::checkbox, "", false, true, 1.0},
  };
  CellTree tree;
  // Supplies the items for the null entries of the table, in the table's order: "collected folder"
  // takes picked, "package" takes app, and so on. A new null entry needs its item at the matching
  // place here.
  FileSystemItem* const folders[] = {tree.picked, tree.app, tree.usr, tree.special, tree.unread};
  // One cell for every row, reused as a list reuses it.
  OutlineFileCellView cell;
  int folderCase = 0;
  for (const Case& c : cases) {
    // Set before configure(), because the same hidden file is expected with a lock button under
    // false and with a checkbox under true. Its contents are faded to 0.55 either way.
    RateDialog::setAllowRemovingHiddenFiles(c.allowHidden);
    FileSystemItem* item = c.item ? tree.*c.item : folders[folderCase++];
    OutlineListSubItem row(item);
    cell.configure(&row, true);
    EXPECT_EQ(cell.accessory(), c.accessory) << c.name;
    EXPECT_EQ(cell.infoImage(), c.infoImage) << c.name;
    EXPECT_EQ(cell.checkboxOn(), c.checkboxOn) << c.name;
    EXPECT_EQ(cell.disclosureVisible(), c.disclosure) << c.name;
    EXPECT_DOUBLE_EQ(cell.contentsAlpha(), c.contentsAlpha) << c.name;
    // The fading of hidden items applies to the contents alone. The alpha of the whole cell stays
    // 1 as long as the row is configured as enabled.
    EXPECT_DOUBLE_EQ(cell.alpha(), 1.0) << c.name;
  }
  // A row without an item, configured after rows that had a checkbox or a button, must show
  // neither. The false argument dims the whole cell.
  OutlineListSubItem noItem(nullptr);
  cell.configure(&noItem, false);
  EXPECT_EQ(cell.accessory(), Accessory::none);
  EXPECT_DOUBLE_EQ(cell.alpha(), OutlineFileCellView::kDisabledAlpha);
}

TEST(OutlineFileCellView, TheInfoButtonExplainsTheLockAndOffersThePreferencesOnlyForHiddenItems) {
  CellTree tree;
  int preferencesShown = 0;
  // The callback is static and captures a local variable by reference, so it is cleared at the end
  // of the test, before the counter goes away.
  OutlineFileCellView::setShowPreferences([&] { ++preferencesShown; });
  OutlineFileCellView cell;

  OutlineListSubItem system(tree.usr);
  cell.configure(&system, true);
  cell.onInfoBtnPressed(QRect(100, 100, 16, 16));
  ASSERT_NE(cell.infoButtonPopoverController(), nullptr);
  // The system folder gets the layout without an action button, since no preference could unlock
  // it. The hidden file below gets the one with a button.
  EXPECT_EQ(cell.infoButtonPopoverController()->layoutName(), "MessagePopover");

  OutlineListSubItem hidden(tree.hidden);
  cell.configure(&hidden, true);
  cell.onInfoBtnPressed(QRect(100, 100, 16, 16));
  ASSERT_NE(cell.infoButtonPopoverController(), nullptr);
  EXPECT_EQ(cell.infoButtonPopoverController()->layoutName(), "MessagePopoverWithActionButton");
  // Runs the popover's action directly, without a click. The count of 1 shows that the action
  // leads to the preferences callback.
  cell.infoButtonPopoverController()->runAction();
  EXPECT_EQ(preferencesShown, 1);
  OutlineFileCellView::setShowPreferences(nullptr);
}

// Stores the item at the moment of the call and not the cell, because a single cell serves all
// rows and may be set to another one later.
class RecordingCellListener : public OutlineCellViewListener {
 public:
  std::vector<std::pair<OutlineListItem*, bool>> checkboxes;
  void outlineCellView(OutlineFileCellView& cell, bool checked) override { checkboxes.emplace_back(cell.item(), checked); }
  void outlineCellViewWantsDoubleAction(OutlineFileCellView&) override {}
  void outlineCellViewWantsToScanFolder(OutlineFileCellView&) override {}
};

// The rows of the "work" folder in an outline drawn by the cell.
struct CellList {
  // Declared first so that the scanned items outlive the rows that point to them.
  CellTree tree;
  std::vector<std::unique_ptr<OutlineListSubItem>> rows;
  QStandardItemModel model;
  FolderOutlineView outline;
  // Needs the outline, so it has to stay declared after it.
  OutlineFileCellView* cell = TableViewCells::makeOrCreateView<OutlineFileCellView>(outline);
  RecordingCellListener listener;

  CellList() {
    // The rows vector and the model grow together, so a model row number is also the index into
    // rows. The model items are empty; what is drawn comes from the row source.
    for (FileSystemItem* item : tree.work->childrenArray()) {
      rows.push_back(std::make_unique<OutlineListSubItem>(item));
      model.appendRow(new QStandardItem());
    }
    cell->setRowSource([this](const QModelIndex& index) {
      return OutlineFileCellView::Row{rows.at(index.row()).get(), true};
    });
    cell->setListener(&listener);
    outline.setItemDelegate(cell);
    outline.setModel(&model);
    outline.resize(320, 300);
    // The outline is shown and its events are handled here so that visualRect() gives laid-out
    // positions to the tests that click.
    outline.show();
    QCoreApplication::processEvents();
  }
  // Tests look a row up by its item and do not assume an order of the children. The result is -1
  // if the item is not in the folder.
  int rowOf(FileSystemItem* item) const {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->systemItem() == item) return static_cast<int>(i);
    }
    return -1;
  }
  // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
  // outline. Checkbox and lock button share the accessory rectangle, so the same click opens the
  // explanation on a locked row.
  void clickCheckbox(int row) {
    const QRect cellRect = outline.visualRect(model.index(row, 0));
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, OutlineFileCellView::accessoryRect(cellRect).center());
  }
};

TEST(OutlineFileCellView, ACheckboxClickReachesTheListenerWithTheNewStateUnlessTheVolumeIsScanning) {
  struct Case {
    const char* name;
    ScanningStateObserverState scanningState;
    FileSystemItem* CellTree::*item;
    bool reported;
    bool checked;
  };
  const Case cases[] = {
      {"not scanning, unticked", ScanningStateObserverState::notScanning, &CellTree::plain, true, true},
      {"another path scanning", ScanningStateObserverState::scanningOtherRoot, &CellTree::plain, true, true},
      {"this volume scanning", ScanningStateObserverState::scanningSelectedRoot, &CellTree::plain, false, false},
  };
  for (const Case& c : cases) {
    // A new list for each case starts with an empty listener, so the count below belongs to one
    // click.
    CellList list;
    list.cell->setScanningState(c.scanningState);
    const int row = list.rowOf(list.tree.*c.item);
    list.clickCheckbox(row);
    // Asserted and not just expected, because the lines below read the first entry.
    ASSERT_EQ(list.listener.checkboxes.size(), c.reported ? 1u : 0u) << c.name;
    if (c.reported) {
      EXPECT_EQ(list.listener.checkboxes[0].first, list.rows[row].get()) << c.name;
      EXPECT_EQ(list.listener.checkboxes[0].second, c.checked) << c.name;
    }
    // Holds for the ignored click too: a click on the checkbox never falls through to select the
    // row.
    EXPECT_FALSE(list.outline.selectionModel()->isRowSelected(row, {})) << c.name;
  }
}

// The collected folder starts ticked, so one click reports false. The click on the hidden file
// lands on its lock button and adds no entry, which leaves one in total.
TEST(OutlineFileCellView, UntickingACollectedFolderReportsOffAndALockedRowReportsNothing) {
  CellList list;
  list.clickCheckbox(list.rowOf(list.tree.picked));
  list.clickCheckbox(list.rowOf(list.tree.hidden));
  ASSERT_EQ(list.listener.checkboxes.size(), 1u);
  EXPECT_EQ(list.listener.checkboxes[0].first->systemItem(), list.tree.picked);
  EXPECT_FALSE(list.listener.checkboxes[0].second);
}

TEST(OutlineFileCellView, AFolderTheScanCouldNotReadIsTickedLikeAnyOtherWithItsSizeUnknownAndItsTipSayingWhy) {
  CellList list;
  const int row = list.rowOf(list.tree.unread);
  list.clickCheckbox(row);
  ASSERT_EQ(list.listener.checkboxes.size(), 1u);
  EXPECT_EQ(list.listener.checkboxes[0].first->systemItem(), list.tree.unread);
  EXPECT_TRUE(list.listener.checkboxes[0].second);

  const QString why = VolumeContentContainerLocalizable::folderNotReadInfoMessage();
  EXPECT_TRUE(why.contains(QStringLiteral("could not be read"))) << why.toStdString();
  // A separate cell is configured here, so the outline's own cell is left as the list set it up.
  OutlineFileCellView cell;
  OutlineListSubItem unread(list.tree.unread);
  cell.configure(&unread, true);
  EXPECT_EQ(cell.sizeText().text, VolumeContentContainerLocalizable::unknownSizeText());
  EXPECT_EQ(cell.sizeText().text, QStringLiteral("unknown"));
  EXPECT_EQ(cell.toolTip(), QStringLiteral("locked\n") + why);
  // A folder that was read keeps its size and a tip of its name alone.
  OutlineListSubItem picked(list.tree.picked);
  cell.configure(&picked, true);
  EXPECT_NE(cell.sizeText().text, VolumeContentContainerLocalizable::unknownSizeText());
  EXPECT_EQ(cell.toolTip(), QStringLiteral("picked"));

  // The list's own tip over the row's name.
  const QRect cellRect = list.outline.visualRect(list.model.index(row, 0));
  // A point 70 pixels into the row lies to the right of the accessory, over the name.
  const QPoint overName(cellRect.left() + 70, cellRect.center().y());
  // The event is sent straight to the viewport, so the tip appears without waiting for the hover
  // delay.
  QHelpEvent help(QEvent::ToolTip, overName, list.outline.viewport()->mapToGlobal(overName));
  QCoreApplication::sendEvent(list.outline.viewport(), &help);
  EXPECT_TRUE(QToolTip::isVisible());
  // The tip holds its text escaped for HTML, so the message is escaped the same way before it is
  // searched for.
  EXPECT_TRUE(QToolTip::text().contains(why.toHtmlEscaped())) << QToolTip::text().toStdString();
  // The tip is shared by the whole application, so it is hidden before another test can find it.
  QToolTip::hideText();
}

// One item, one size text: a file reads the same in the folder browser, in
// the biggest-files list and in the preview (the review and the footer use
// the same formatter), and a folder the scan could not read reads
// "unknown" in its row and in the preview alike.
TEST(OutlineFileCellView, AnItemsSizeReadsAsInTheBiggestFilesListAndThePreview) {
  // Units step by 1000 and up to three digits are kept: 12345 / 1000 is 12.345 and reads "12.3
  // KB", 1234567890 reads "1.23 GB", and 4100 reads "4.1 KB" without a trailing zero.
  struct Case {
    int64_t bytes;
    QString text;
  } cases[] = {{4100, "4.1 KB"}, {18000000, "18 MB"}, {12345, "12.3 KB"}, {999, "999 B"}, {1234567890, "1.23 GB"}};
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/");
  std::vector<FileSystemItem*> files;
  for (const Case& c : cases) files.push_back(fixture.file(root, "file" + std::to_string(c.bytes) + ".bin", c.bytes));
  FolderSystemItem* unread = fixture.folder(root, "lost+found");
  fixture.file(root, "other", 1);
  unread->setAccessDenied(true);
  TreeFixture::finish(root);

  OutlineFileCellView browserCell;
  FileCellView biggestCell;
  for (size_t i = 0; i < files.size(); ++i) {
    OutlineListSubItem row(files[i]);
    browserCell.configure(&row, true);
    biggestCell.configureWithItem(files[i], false);
    EXPECT_EQ(browserCell.sizeText().text, cases[i].text) << cases[i].bytes;
    EXPECT_EQ(biggestCell.sizeText().text, cases[i].text) << cases[i].bytes;
    // The preview puts the type before the size, so only the end of its text is compared, with the
    // separator included so that a longer number cannot match by its last digits.
    EXPECT_TRUE(PreviewViewController::typeAndSizeText({files[i]}).endsWith(QStringLiteral(" - ") + cases[i].text))
        << PreviewViewController::typeAndSizeText({files[i]}).toStdString();
  }
  OutlineListSubItem unreadRow(unread);
  browserCell.configure(&unreadRow, true);
  const QString unknown = VolumeContentContainerLocalizable::unknownSizeText();
  EXPECT_EQ(browserCell.sizeText().text, unknown);
  EXPECT_TRUE(PreviewViewController::typeAndSizeText({unread}).endsWith(QStringLiteral(" - ") + unknown))
      << PreviewViewController::typeAndSizeText({unread}).toStdString();
}

TEST(OutlineFileCellView, ALockExplanationOpensInsideTheListsWindowAwayFromTheScreensEdges) {
  CellList list;
  // Moves the window away from the screen's corner. A popover that was merely kept on the screen
  // could then still lie outside the window and fail the check.
  list.outline.move(300, 200);
  // Global positions are compared below, so the window must really be on the screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list.outline));
  // The hidden file's info button sits at its row's left end, by the
  // window's left edge and near its top.
  list.clickCheckbox(list.rowOf(list.tree.hidden));
  const MessagePopoverController* explanation = list.cell->infoButtonPopoverController();
  ASSERT_NE(explanation, nullptr);
  const QRect shown = explanation->popover()->frameGeometry();
  // The popover's frame geometry is in global coordinates, so the outline's area is mapped to them
  // as well.
  const QRect window(list.outline.mapToGlobal(QPoint(0, 0)), list.outline.size());
  EXPECT_TRUE(window.contains(shown)) << "the popover at " << shown.x() << "," << shown.y() << " " << shown.width()
                                      << "x" << shown.height();
  explanation->popover()->close();
}

TEST(OutlineFileCellView, NamesAreShownAndTippedLiterally) {
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/scan");
  // Each name would change if it were read as markup, a shortcut mark, a shell expression or an
  // option, or if it were split at its line break.
  const std::string names[] = {"a<b>c", "R&D", "two\nlines", "$(x)", "-rf", "it's \"quoted\"", "<i>&amp;</i>"};
  for (const std::string& name : names) fixture.file(root, name, 10);
  // These bytes are not valid UTF-8, so no exact text is expected. Below, the cell and its tip
  // just have to agree with the row's own name and keep the readable start.
  FileSystemItem* undecodable = fixture.file(root, "caf\xe9-\xff", 10);
  TreeFixture::finish(root);

  OutlineFileCellView cell;
  for (const std::string& name : names) {
    OutlineListSubItem row(TreeFixture::child(root, name));
    cell.configure(&row, true);
    // The name text keeps the line break of "two\nlines", while the tip is expected with a space
    // in its place.
    EXPECT_EQ(cell.nameText().text, QString::fromStdString(name));
    // On one line, as the row shows it.
    EXPECT_EQ(cell.toolTip(), QString::fromStdString(name).replace(u'\n', u' '));
  }
  OutlineListSubItem row(undecodable);
  cell.configure(&row, true);
  EXPECT_TRUE(cell.nameText().text.startsWith(QStringLiteral("caf")));
  EXPECT_EQ(cell.nameText().text, row.name());
  EXPECT_EQ(cell.toolTip(), row.name());
}

// Whether the row view paints the middle of a row 100 by 31.
bool paintsTheMiddle(const OutlineListRowView& rowView, bool selected) {
  QImage image(100, 31, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  rowView.draw(painter, image.rect(), selected, true);
  painter.end();
  return qAlpha(image.pixel(50, 15)) > 0;
}

// The first part sets mode and band by hand. The second asks an outline for its row views, where
// the band follows from the row number and the mode from a callback.
TEST(OutlineListRowView, EvenRowsCarryTheBandExceptFocusedOnesAndSelectionsAreDrawnInEveryMode) {
  using Mode = OutlineListRowView::Mode;
  struct Case {
    Mode mode;
    bool background;
    bool selected;
    bool painted;
    qreal alpha;
  };
  const Case cases[] = {
      {Mode::common, true, false, true, 1.0},
      {Mode::common, false, false, false, 1.0},
      {Mode::disabled, true, false, true, 0.44},
      {Mode::focused, true, false, false, 1.0},
      {Mode::focused, false, true, true, 1.0},
      {Mode::common, false, true, true, 1.0},
  };
  for (const Case& c : cases) {
    OutlineListRowView rowView;
    rowView.setMode(c.mode);
    rowView.setShouldDrawBackground(c.background);
    EXPECT_EQ(paintsTheMiddle(rowView, c.selected), c.painted) << int(c.mode) << c.background << c.selected;
    EXPECT_DOUBLE_EQ(rowView.alpha(), c.alpha);
  }

  CellList list;
  // Row 1 alone is focused, so the loop can see that the callback is asked with the right index:
  // rows 0 and 2 carry the band, rows 1 and 3 do not, whatever their mode.
  list.outline.setRowViewMode([](const QModelIndex& index) { return index.row() == 1 ? Mode::focused : Mode::disabled; });
  for (int row = 0; row < 4; ++row) {
    const OutlineListRowView rowView = list.outline.rowViewFor(list.model.index(row, 0));
    EXPECT_EQ(rowView.shouldDrawBackground(), row % 2 == 0) << row;
    EXPECT_EQ(rowView.mode(), row == 1 ? Mode::focused : Mode::disabled) << row;
  }
}

}  // namespace
