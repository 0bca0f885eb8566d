/*
 * Checks the preview panel of a selection from its parts up to the whole: the date text, the rows
 * with their hidden notes, the table that shows the rows, the image views, and the controller that
 * fills them all. The tests build items in a fixture tree, some backed by real files in a
 * temporary folder, hand a list of them to the code and read back labels, rows and views. Tests
 * that compare dates or whole texts run under a fixed locale and zone, since both change the
 * result. Where thumbnails or dates come later, a test turns the event loop before it looks at
 * them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QLocale>

#include "EventLoop.h"
#include "FixedLocaleAndZone.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "appstyle/ShowInFinderButton.h"
#include "appstyle/SimpleQuickLookPreviewView.h"
#include "appstyle/StyledLineLabel.h"
#include "appstyle/ZVColoredView.h"
#include "foundation/Geometrics.h"
#include "lists/PreviewDateText.h"
#include "lists/PreviewImageView.h"
#include "lists/PreviewInfoTableView.h"
#include "lists/PreviewParameterCellView.h"
#include "lists/PreviewPatemetersList.h"
#include "lists/PreviewTagCellView.h"
#include "lists/PreviewViewController.h"
#include "uikit/PreviewLoader.h"

namespace {

// English (United States) and a fixed zone ten hours ahead of UTC.
class PreviewLocale : public ::testing::Test {
 private:
  // As a member it exists from before the test body starts until after it ends, so the whole body
  // formats its dates under the fixed locale and zone.
  FixedLocaleAndZone locale_;
};

// The trailing Z in the text makes this a UTC time, so the local day is a later one than the
// written day from 14:00Z on.
QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

// The day and the year are compared after conversion to local time. A year shared by both ends is
// written once, at the end of the range; different years are written on each end.
TEST_F(PreviewLocale, DatesCollapseToOneDateOrARangeByLocalDayAndYear) {
  struct Case {
    std::vector<const char*> dates;
    const char* text;
  };
  // In the test zone 10:00Z on December 14 is 20:00 of the same day, while 20:00Z is already 06:00
  // on the 15th, which makes a range out of one UTC day. With three dates only the outer two
  // appear: November 20 leaves no trace in the text.
  const Case cases[] = {
      {{}, "-"},
      {{"2026-12-14T03:00:00Z"}, "Dec 14, 2026"},
      // Same local day at different times: one date.
      {{"2026-12-14T01:00:00Z", "2026-12-14T12:00:00Z"}, "Dec 14, 2026"},
      // Same UTC day, but the second is the next day here.
      {{"2026-12-14T10:00:00Z", "2026-12-14T20:00:00Z"}, "Dec 14 - Dec 15, 2026"},
      {{"2026-03-02T00:00:00Z", "2026-11-20T00:00:00Z", "2026-12-01T00:00:00Z"}, "Mar 2 - Dec 1, 2026"},
      {{"2025-03-02T00:00:00Z", "2026-11-20T00:00:00Z"}, "Mar 2, 2025 - Nov 20, 2026"},
  };
  for (const Case& c : cases) {
    std::vector<QDateTime> dates;
    for (const char* date : c.dates) dates.push_back(utc(date));
    EXPECT_EQ(PreviewDateText::dateText(dates), QString::fromLatin1(c.text)) << c.text;
  }
}

// A note is given only when the items share a reason: all are hidden themselves, or they lie in a
// hidden folder. The folder named deep carries no hidden flag of its own but lies in .secret, so
// the notes for its contents depend on a folder further up, not on the direct parent.
TEST(PreviewRows, HiddenNotesFollowHowManyItemsAreHiddenAndWhere) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  FolderSystemItem* plain = tree.folder(root, "plain");
  FolderSystemItem* secret = tree.folder(root, ".secret", true);
  FolderSystemItem* deep = tree.folder(secret, "deep");
  FolderSystemItem* hiddenFolder = tree.folder(plain, ".cache", true);
  FolderSystemItem* hiddenFolder2 = tree.folder(plain, ".config", true);
  FileSystemItem* hiddenFile = tree.file(plain, ".profile", 1, true);
  FileSystemItem* visible = tree.file(plain, "a.txt", 1);
  FileSystemItem* deepA = tree.file(deep, "a", 1);
  FileSystemItem* deepB = tree.file(deep, "b", 1);
  FolderSystemItem* deepFolder = tree.folder(deep, "f");
  FileSystemItem* inSecret = tree.file(secret, "x", 1);
  struct Case {
    std::vector<FileSystemItem*> items;
    std::optional<QString> note;
  };
  // The wording follows count and kind: files, folders, or items for a mixture. The form for a
  // single item says file even when the item is a folder. Listing the same pointer twice counts as
  // two items, which is enough to get the plural. One visible item beside a hidden one removes the
  // note.
  const Case cases[] = {
      {{}, std::nullopt},
      {{hiddenFolder}, QStringLiteral("This file is hidden")},
      {{hiddenFile, hiddenFolder, hiddenFolder2}, QStringLiteral("These items are hidden")},
      {{hiddenFolder, hiddenFolder2}, QStringLiteral("These folders are hidden")},
      {{hiddenFile, hiddenFile}, QStringLiteral("These files are hidden")},
      {{deepA}, QStringLiteral("This file is in hidden folder")},
      {{deepA, deepB}, QStringLiteral("These files are in hidden folder")},
      {{deepFolder, deepFolder}, QStringLiteral("These folders are in hidden folder")},
      {{deepA, deepFolder}, QStringLiteral("These items are in hidden folder")},
      {{hiddenFile, visible}, std::nullopt},
      // Only the first item's folder is looked at.
      {{visible, deepA, inSecret}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewPatemetersList::hiddenNote(c.items), c.note) << c.note.value_or("none").toStdString();
    const PreviewPatemetersList list(c.items);
    // An empty selection has no rows at all, not even the date rows, so the checks below would
    // read past the end of the list.
    if (c.items.empty()) {
      EXPECT_TRUE(list.displayItems().empty());
      continue;
    }
    // The three date rows stand in a fixed order for a non-empty list, and a note comes after them
    // as a fourth row. The size is asserted because the lines below index into the list.
    ASSERT_EQ(list.displayItems().size(), c.note ? 4u : 3u);
    EXPECT_EQ(list.displayItems()[0].name, QStringLiteral("Created"));
    EXPECT_EQ(list.displayItems()[1].name, QStringLiteral("Modified"));
    EXPECT_EQ(list.displayItems()[2].name, QStringLiteral("Last opened"));
    if (c.note) {
      EXPECT_EQ(list.displayItems()[3], PreviewParameter::tag(*c.note));
    }
  }
}

// An item whose dates cannot be read is left out of the date range instead of failing the list,
// and if no date remains the row shows a dash.
TEST_F(PreviewLocale, VanishedAndUnreadableItemsGiveNoDates) {
  TempDir dir;
  // Lets other users enter the temporary folder, so that the unprivileged run further down is
  // stopped by the locked folder itself and not on the way to it.
  chmod(dir.path().c_str(), 0755);
  dir.writeFile("here.txt", 10);
  dir.writeFile("locked/inside.txt", 10);
  // Mode 0 shuts out even the owner in an ordinary run. When the tests run as root, 0700 leaves
  // the folder to root alone, and a process without root's rights cannot get in.
  chmod(dir.file("locked").c_str(), getuid() == 0 ? 0700 : 0);
  TreeFixture tree;
  FolderSystemItem* root = tree.root(dir.path().c_str());
  FileSystemItem* here = tree.file(root, "here.txt", 10);
  // Added to the tree but never written to disk, which looks the same to the date reading as a
  // file deleted after the scan.
  FileSystemItem* gone = tree.file(root, "gone.txt", 10);
  FolderSystemItem* locked = tree.folder(root, "locked");
  FileSystemItem* inside = tree.file(locked, "inside.txt", 10);

  // Row 1 is Modified. A new list is built for each call, so no result is carried over from an
  // earlier selection.
  const auto modified = [](const std::vector<FileSystemItem*>& items) {
    return PreviewPatemetersList(items).displayItems()[1].value;
  };
  EXPECT_EQ(modified({gone}), QStringLiteral("-"));
  EXPECT_NE(modified({here}), QStringLiteral("-"));
  EXPECT_EQ(modified({here, gone}), modified({here})) << "a vanished item adds no date";
  // The body gathers its findings as text, one entry for each date row that shows something other
  // than a dash, and the check is made on the returned text. Empty text therefore means that all
  // three rows had no date, and a failure names the rows that did.
  const std::string rows = runUnprivileged([&]() -> std::string {
    const std::vector<PreviewParameter> shown = PreviewPatemetersList({inside}).displayItems();
    std::string found;
    for (size_t i = 0; i < 3; ++i) {
      if (shown[i].value != QStringLiteral("-")) found += shown[i].name.toStdString() + " has a date; ";
    }
    return found;
  });
  EXPECT_EQ(rows, "");
}

// Follows the delegate through its order of use: asked without a list, given a list before it has
// a table, linked to the table by setUp, then given a new list that must appear without a further
// call.
TEST(PreviewInfoTable, RowsAreTwentyOrFortyFourHighShowTheirCellsAndCannotBeSelected) {
  PreviewInfoTableViewDelegate delegate;
  PreviewInfoTableView table;
  table.resize(240, 200);
  EXPECT_EQ(delegate.numberOfRowsInTableView(table), 0);
  delegate.setInfo(PreviewPatemetersList());  // before a table: only stored
  delegate.setUp(&table);
  PreviewPatemetersList info;
  // The rows are set by hand, so the texts and heights checked below depend on no file and no
  // date.
  info.setDisplayItems({PreviewParameter::string("Created", "Dec 14, 2026"), PreviewParameter::string("Modified", "-"),
                        PreviewParameter::string("Last opened", "-"), PreviewParameter::tag("A <note> & more")});
  delegate.setInfo(info);
  ASSERT_EQ(table.numberOfRows(), 4) << "replacing the list reloads the table at once";
  // The height goes with the kind of parameter: 20 for a row of name and value, 44 for a tag.
  EXPECT_EQ(table.viewAtRow(0)->height(), 20);
  EXPECT_EQ(table.viewAtRow(3)->height(), 44);
  // The cast gives null for any other class of cell, so it also checks that a name and value row
  // gets this kind of cell. The assertion must come before the labels are read.
  auto* value = qobject_cast<PreviewParameterCellView*>(table.viewAtRow(0));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->nameLabel()->stringValue(), QStringLiteral("Created"));
  EXPECT_EQ(value->valueLabel()->stringValue(), QStringLiteral("Dec 14, 2026"));
  auto* note = qobject_cast<PreviewTagCellView*>(table.viewAtRow(3));
  ASSERT_NE(note, nullptr);
  // The angle brackets and the ampersand must come back as they were given, neither taken for
  // markup nor escaped.
  EXPECT_EQ(note->label()->stringValue(), QStringLiteral("A <note> & more"));
  EXPECT_EQ(note->container()->cornerRadius(), 12);

  // The point (10, 5) lies in the first row, which is 20 high. The event is sent straight to the
  // table, so the window need not be shown.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 5), QPointF(10, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&table, &press);
  // A selected row would be reported as 0 here; -1 stands for no selection.
  EXPECT_EQ(table.selectedRow(), -1);

  // Cells are reused across reloads.
  QWidget* first = table.viewAtRow(0);
  delegate.setInfo(info);
  EXPECT_EQ(table.viewAtRow(0), first);
}

// Items of a real folder, so that names, kinds and dates come from disk.
struct PanelTree {
  // Comes before the tree because members are built in this order and destroyed in reverse: the
  // folder is there when the tree gets its root and goes away last.
  TempDir dir;
  TreeFixture tree;
  FolderSystemItem* root = nullptr;
  PanelTree() { root = tree.root(dir.path().c_str()); }
  // Writes the file and adds an item with the same name and size, so disk and tree agree. Tests
  // that want an item without a file, or with content of their own, call the inner tree directly.
  FileSystemItem* file(const std::string& name, int64_t size) {
    dir.writeFile(name, static_cast<size_t>(size));
    return tree.file(root, name, size);
  }
  FolderSystemItem* folder(const std::string& name) {
    dir.makeDir(name);
    return tree.folder(root, name);
  }
};

// Both halves are needed: the live preview must sit in the container and no icon views may be left
// beside it. When icons are shown, the preview view is taken out of the container instead.
bool inQuickLookMode(PreviewViewController& panel) {
  return panel.previewView()->parentWidget() == panel.previewContainer() && panel.imagesViews().empty();
}

// Only the first two items of the selection get an icon, in the order of the list and whatever
// their kind; the others show up only in the count and the sizes.
TEST_F(PreviewLocale, FiveItemsWithTwoFoldersShowTwoIconsCountAndKinds) {
  PanelTree tree;
  std::vector<FileSystemItem*> items = {tree.file("a.txt", 100), tree.folder("f1"), tree.file("b.txt", 200),
                                        tree.folder("f2"), tree.file("c.bin", 300)};
  TreeFixture::finish(tree.root);
  PreviewViewController panel;
  panel.resize(300, 500);
  panel.configureWithItems(items);
  // Asserted, since the views are indexed right below.
  ASSERT_EQ(panel.imagesViews().size(), 2u);
  EXPECT_EQ(panel.imagesViews()[0]->item(), items[0]);
  EXPECT_EQ(panel.imagesViews()[1]->item(), items[1]);
  EXPECT_EQ(panel.imagesViews()[0]->angle(), 0);
  EXPECT_DOUBLE_EQ(panel.imagesViews()[1]->angle(), -8.57);
  // Qt paints sibling widgets in the order of the children list, so the view with the lower index
  // lies further back.
  const QObjectList stack = panel.previewContainer()->children();
  EXPECT_LT(stack.indexOf(panel.imagesViews()[1]), stack.indexOf(panel.imagesViews()[0])) << "second behind first";
  EXPECT_FALSE(panel.previewView()->parentWidget());
  EXPECT_EQ(panel.fileNameLabel()->stringValue(), QStringLiteral("5 items"));
  // The size is the sum over the documents, 100 + 200 + 300 = 600; the two empty folders add
  // nothing.
  EXPECT_EQ(panel.typeAndSizeLabel()->stringValue(),
            QStringLiteral("3 documents, 2 folders - ") + Geometrics::convertToStringFromFileSize(600));
  // isVisibleTo tells whether the button would show if the panel did, so the panel itself never
  // has to be on screen.
  EXPECT_FALSE(panel.showInFinderBtn()->isVisibleTo(&panel));
  EXPECT_EQ(panel.tableView()->numberOfRows(), 3);

  // Only folders, or none.
  EXPECT_EQ(PreviewViewController::typeAndSizeText({items[1], items[3]}),
            QStringLiteral("2 folders - ") + Geometrics::convertToStringFromFileSize(0));
  // Here 100 + 200 = 300, and the part about folders is left out altogether instead of reading as
  // zero folders.
  EXPECT_EQ(PreviewViewController::typeAndSizeText({items[0], items[2]}),
            QStringLiteral("2 documents - ") + Geometrics::convertToStringFromFileSize(300));

  // The same items in another order: configured anew, the order picks the icons.
  panel.configureWithItems({items[4], items[0], items[1], items[2], items[3]});
  // The new first item takes the straight front icon and the former first item moves to the tilted
  // one behind it.
  EXPECT_EQ(panel.imagesViews()[0]->item(), items[4]);
  EXPECT_EQ(panel.imagesViews()[1]->item(), items[0]);
  EXPECT_DOUBLE_EQ(panel.imagesViews()[1]->angle(), -8.57);
}

// Uses files deleted halfway through as a probe: a date that survives the deletion shows that the
// rows were not built again.
TEST_F(PreviewLocale, TheSameListChangesNothingAndAnEmptyOneOnlyHidesShowInFinder) {
  PanelTree tree;
  FileSystemItem* a = tree.file("a.txt", 10);
  FileSystemItem* b = tree.file("b.txt", 10);
  PreviewViewController panel;
  panel.configureWithItems({a, b});
  const QString modified = qobject_cast<PreviewParameterCellView*>(panel.tableView()->viewAtRow(1))
                               ->valueLabel()
                               ->stringValue();
  // Guards the comparison below. If the date were missing from the start, a dash would equal a
  // dash and prove nothing about rebuilding.
  ASSERT_NE(modified, QStringLiteral("-"));
  // Were the rows built again, the deleted files would show no dates.
  ::unlink(tree.dir.file("a.txt").c_str());
  ::unlink(tree.dir.file("b.txt").c_str());
  panel.configureWithItems({a, b});
  EXPECT_EQ(qobject_cast<PreviewParameterCellView*>(panel.tableView()->viewAtRow(1))->valueLabel()->stringValue(),
            modified);
  EXPECT_EQ(panel.informationLabel()->stringValue(), QStringLiteral("Information"));

  // A different list, so the panel is filled anew. The button shows for a single item even though
  // its file has been deleted by now.
  panel.configureWithItems({a});
  EXPECT_TRUE(panel.showInFinderBtn()->isVisibleTo(&panel));
  const QString name = panel.fileNameLabel()->stringValue();
  // An empty list drops the items and hides the button, but the name and the rows go on showing
  // the last selection. Code that reads the labels therefore cannot conclude from them that
  // something is still selected.
  panel.configureWithItems({});
  EXPECT_TRUE(panel.items().empty());
  EXPECT_FALSE(panel.showInFinderBtn()->isVisibleTo(&panel));
  EXPECT_EQ(panel.fileNameLabel()->stringValue(), name);
  EXPECT_EQ(panel.tableView()->numberOfRows(), 3);
}

// The ending decides by its exact case: .zip gets an icon, .ZIP goes to the live preview. Both
// names hold characters that rich text would swallow or change, so the label must treat them as
// plain text.
TEST_F(PreviewLocale, AZipShowsItsTypeIconAZIPALivePreviewAndNamesShowLiterally) {
  PanelTree tree;
  FileSystemItem* zip = tree.file("a<b>c.zip", 10);
  FileSystemItem* upper = tree.file("R&D.ZIP", 10);
  PreviewViewController panel;
  panel.configureWithItems({zip});
  ASSERT_EQ(panel.imagesViews().size(), 1u);
  EXPECT_EQ(panel.imagesViews()[0]->angle(), 0);
  EXPECT_FALSE(panel.imagesViews()[0]->icon().isNull());
  EXPECT_FALSE(inQuickLookMode(panel));
  EXPECT_EQ(panel.fileNameLabel()->stringValue(), QStringLiteral("a<b>c.zip"));
  EXPECT_TRUE(panel.showInFinderBtn()->isVisibleTo(&panel));

  panel.configureWithItems({upper});
  // Going from an icon to the live preview has to remove the icon view as well, which the helper
  // checks along with the place of the preview view.
  EXPECT_TRUE(inQuickLookMode(panel));
  EXPECT_EQ(panel.fileNameLabel()->stringValue(), QStringLiteral("R&D.ZIP"));
  EXPECT_EQ(panel.previewView()->cachedPreviewItem(), QUrl::fromLocalFile(tree.dir.qpath() + "/R&D.ZIP"));
}

// One view is given two items in a row, and the thumbnail of the first must not appear on the
// second.
TEST(PreviewImageView, AThumbnailArrivingAfterTheViewMovedOnIsNotShown) {
  PanelTree tree;
  const QString picture = QString::fromStdString(tree.dir.file("photo.png"));
  QImage image(800, 800, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture));
  // Added through the inner tree, because the file method of PanelTree would write over the
  // picture saved above.
  FileSystemItem* photo = tree.tree.file(tree.root, "photo.png", 1);
  FileSystemItem* text = tree.file("notes.txt", 5);
  // Declared before both views, so it outlives them.
  PreviewLoader loader;
  PreviewImageView view;
  view.configure(photo, loader);
  // No event is handled between the two calls, so a thumbnail of the photo delivered through the
  // event loop finds the view already on the text file.
  view.configure(text, loader);
  // Waiting for the loader is not enough, as its results still have to pass through the event
  // loop. Only after both steps does a missing thumbnail mean that it was turned away.
  loader.waitForDone();
  processEventsFor(30);
  EXPECT_EQ(view.item(), text);
  EXPECT_TRUE(view.thumbnail().isNull());

  // Shown when the view still shows the item.
  PreviewImageView other;
  other.configure(photo, loader);
  loader.waitForDone();
  // The counterpart to the check above: the same photo does give a thumbnail, so its absence there
  // was not due to a picture that cannot be loaded.
  ASSERT_TRUE(processEventsUntil([&] { return !other.thumbnail().isNull(); }));
}

// The long list makes the panel read dates away from the call that configures it, so each check
// waits until the panel reports that it is no longer reading.
TEST_F(PreviewLocale, OverAThousandItemsTheDatesArriveFromThePoolForTheSameSelectionOnly) {
  PanelTree tree;
  std::vector<FileSystemItem*> many;
  // These 1001 items exist only in the tree. With real.txt the list has 1002 entries and a single
  // one that can supply a date, so a date in the row must have come from that file.
  for (int i = 0; i < 1001; ++i) many.push_back(tree.tree.file(tree.root, "n" + std::to_string(i), 1));
  many.push_back(tree.file("real.txt", 1));
  PreviewViewController panel;
  panel.configureWithItems(many);
  ASSERT_TRUE(processEventsUntil([&] { return !panel.isReadingDates(); }));
  EXPECT_EQ(panel.tableView()->numberOfRows(), 3);
  EXPECT_NE(qobject_cast<PreviewParameterCellView*>(panel.tableView()->viewAtRow(1))->valueLabel()->stringValue(),
            QStringLiteral("-"));

  // Dates read for a selection that has since changed are dropped.
  std::vector<FileSystemItem*> others(many.begin(), many.end() - 1);
  // Leaving out real.txt and adding the first item a second time brings the list back to 1002
  // entries, again long enough for the pool but without a single date to find.
  others.push_back(many.front());
  // The reversed order counts as a new selection, which starts a reading that includes real.txt.
  // The next call replaces that selection before any event is handled.
  panel.configureWithItems(many.size() > 1 ? std::vector<FileSystemItem*>(many.rbegin(), many.rend()) : many);
  panel.configureWithItems(others);
  ASSERT_TRUE(processEventsUntil([&] { return !panel.isReadingDates(); }));
  // Leaves time for a late result of the reversed list. If it were accepted, the row would change
  // from the dash to the date of real.txt.
  processEventsFor(20);
  EXPECT_EQ(qobject_cast<PreviewParameterCellView*>(panel.tableView()->viewAtRow(1))->valueLabel()->stringValue(),
            QStringLiteral("-"))
      << "no item of the last selection exists on disk";
}

}  // namespace
