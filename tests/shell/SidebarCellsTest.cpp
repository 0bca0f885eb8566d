/*
 * Checks the widgets of the sidebar's rows, together with a segmented progress bar drawn into an
 * image. A cell is given an item and in some tests a listener. The tests then read the images,
 * texts, tool tips and visibility that result, or trigger the cell's action and count the calls
 * that reach the listener. Tests of fitted text show the widget and process events before reading
 * it, because the cut depends on the width the layout gives the label.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

#include "EventLoop.h"
#include "ShownToolTip.h"
#include "TempDir.h"
#include "appstyle/SGProgress.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"
#include "shell/VolumeItemCellView.h"
#include "shell/VolumesChooseFolderCellView.h"
#include "shell/VolumesSectionCellView.h"
#include "shell/VolumesTableController.h"
#include "shell/VolumesTableView.h"
#include "uikit/DrawnTextEngine.h"

namespace {

class RecordingListener : public VolumeItemCellViewListener, public VolumesChooseFolderCellViewListener {
 public:
  bool scanning = false;
  int starts = 0, stops = 0, chooses = 0;
  void startScanItem(const std::shared_ptr<TopLevelItem>&) override { ++starts; }
  void stopScanItem(const std::shared_ptr<TopLevelItem>&) override { ++stops; }
  // An input to the cell rather than a record of it: tests set scanning to make the cell believe
  // that a root is being scanned.
  bool hasProccessingVolume() const override { return scanning; }
  void onChooseFolderPressed() override { ++chooses; }
};

TEST(SidebarRootCell, TheScanningStateHoverAndOtherScansDecideTheRow) {
  struct Case {
    int state;
    bool hovered;
    bool otherScan;
    bool selected;
    const char* button;  // "" when hidden
    const char* mark;
    bool spinning;
  };
  // A button appears only on a hovered row. Starting and rescanning also need that no other scan
  // runs, while state 1 offers the stop button even then. Marks do not depend on hovering, and of
  // the two only the one for state 2 has a selected variant.
  const Case cases[] = {
      {0, true, false, false, "start_scan_btn", "", false},
      {0, true, true, false, "", "", false},
      {0, false, false, false, "", "", false},
      {1, true, true, false, "stop_scan_btn", "", true},
      {1, false, true, false, "", "", true},
      {2, true, false, false, "rescan_btn", "stop_scan_mark", false},
      {2, true, false, true, "rescan_btn", "stop_scan_mark_selected", false},
      {2, true, true, false, "", "stop_scan_mark", false},
      {3, true, false, true, "rescan_btn", "scanedMark", false},
      {3, false, false, false, "", "scanedMark", false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    auto listener = std::make_shared<RecordingListener>();
    listener->scanning = c.otherScan;
    auto item = std::make_shared<FolderItem>(dir.qpath().toUtf8(), QStringLiteral("folder"), 100, 10, 5);
    // Set before configureWith, so that the cell is filled from the final state.
    item->setScanningState(c.state);
    VolumeItemCellView cell;
    cell.setListener(listener);
    cell.configureWith(item);
    cell.setIsSelected(c.selected);
    cell.setIsHovered(c.hovered);
    const std::string label = std::to_string(c.state) + (c.hovered ? " hovered" : "") +
                              (c.otherScan ? " other scan" : "") + (c.selected ? " selected" : "");
    EXPECT_EQ(cell.actionImageName(), QString::fromLatin1(c.button)) << label;
    // The first character of an empty string is its terminator, so this expects a hidden button
    // for the rows without an image name.
    EXPECT_EQ(cell.actionBtn()->isHidden(), *c.button == 0) << label;
    EXPECT_EQ(cell.markName(), QString::fromLatin1(c.mark)) << label;
    EXPECT_EQ(cell.spinner()->isTurning(), c.spinning) << label;
    // The spinner stands in for the icon during a scan, so the icon is empty in state 1 and in no
    // other.
    EXPECT_EQ(cell.iconImgView()->pixmap().isNull(), c.state == 1) << label;
    if (*c.button) {
      // The tip ends with the path in quotes, as in "/tmp/x". It is read through shownToolTip
      // because a tip may be written as markup, where the raw string would differ.
      EXPECT_TRUE(shownToolTip(cell.actionBtn()->toolTip()).endsWith(QStringLiteral(" \"") + dir.qpath() + QLatin1Char('"')));
    }
  }
}

TEST(SidebarRootCell, AVolumeThatDoesNotAnswerSaysSoBesideItsName) {
  TempDir dir;
  auto volume = std::make_shared<VolumeItem>(dir.qpath().toUtf8(), QStringLiteral("share"), 1000, 10, 1);
  // Folder and volume share one path, so the differences below come from the kind of item and its
  // answering flag.
  auto folder = std::make_shared<FolderItem>(dir.qpath().toUtf8(), QStringLiteral("folder"), 1000, 10, 1);
  VolumeItemCellView cell;
  cell.configureWith(volume);
  EXPECT_TRUE(cell.stateLabel()->isHidden());
  volume->setAnswering(false);
  cell.configureWith(volume);
  EXPECT_FALSE(cell.stateLabel()->isHidden());
  EXPECT_EQ(cell.stateLabel()->stringValue(), QStringLiteral("Not answering"));
  EXPECT_EQ(cell.nameLabel()->stringValue(), QStringLiteral("share")) << "the name stays as it is";
  // The same cell goes from a silent volume to a folder. Configuring must hide the label again, or
  // the folder would keep the volume's message.
  cell.configureWith(folder);
  EXPECT_TRUE(cell.stateLabel()->isHidden()) << "a reused cell";
}

TEST(SidebarRootCell, TheButtonStopsTheScannedRootAndStartsAnyOtherAndAReusedCellStopsItsSpinner) {
  TempDir dir;
  auto listener = std::make_shared<RecordingListener>();
  auto scanned = std::make_shared<FolderItem>(dir.qpath().toUtf8(), QStringLiteral("a"), 1, 0, 0);
  scanned->setScanningState(TopLevelItem::scanning);
  VolumeItemCellView cell;
  cell.setListener(listener);
  cell.configureWith(scanned);
  // One action serves both cases: the item's state decides whether the listener is asked to stop
  // or to start.
  cell.performAction();
  EXPECT_EQ(listener->stops, 1);
  EXPECT_TRUE(cell.spinner()->isTurning());
  auto finished = std::make_shared<FolderItem>(dir.qpath().toUtf8(), QStringLiteral("b"), 1, 0, 0);
  finished->setScanningState(TopLevelItem::scanFinished);
  // The spinner is still turning for the first root, so configuring with a finished one has to
  // stop and hide it.
  cell.configureWith(finished);
  cell.performAction();
  EXPECT_EQ(listener->starts, 1);
  EXPECT_FALSE(cell.spinner()->isTurning());
  EXPECT_TRUE(cell.spinner()->isHidden());
  EXPECT_EQ(shownToolTip(cell.nameLabel()->toolTip()), dir.qpath()) << "a folder's tool tip is its path";
  // This was the last reference, so the root is destroyed while the cell still shows it. The cell
  // does not keep its item alive and has to notice that it is gone before calling the listener.
  finished.reset();
  cell.performAction();
  EXPECT_EQ(listener->starts, 1) << "a gone root does nothing";
}

TEST(SidebarRootCell, ALongNameShowsOnOneLineCutAtItsTail) {
  TempDir dir;
  const std::string name = "Quarterly_reports_and_their_attachments_2024_END";
  dir.makeDir(name);
  const QString path = QString::fromStdString(dir.file(name));
  auto folder = std::make_shared<FolderItem>(path.toUtf8(), QString::fromStdString(name), 1, 0, 0);
  VolumeItemCellView cell;
  // Too narrow for the name on purpose, so that the label has to cut it.
  cell.resize(240, 34);
  cell.configureWith(folder);
  cell.show();
  QCoreApplication::processEvents();
  StyledLineLabel* label = cell.nameLabel();
  // The label keeps the full name as its value; only the text it shows is shortened.
  EXPECT_EQ(label->stringValue(), QString::fromStdString(name));
  const QString shown = label->shownText();
  // 0x2026 is the ellipsis character.
  ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // With the ellipsis chopped off, the rest must be a prefix of the name: "Quarterly_rep…" leaves
  // "Quarterly_rep". A cut in the middle would fail here.
  EXPECT_TRUE(QString::fromStdString(name).startsWith(shown.chopped(1))) << "cut at the tail, not mid-word wrapped";
  EXPECT_LE(cell.sizeHint().width(), 400) << "a long name does not widen the sidebar";
  // A wrapped name would need at least two line heights.
  EXPECT_LT(label->height(), 2 * label->fontMetrics().height()) << "one line";
  EXPECT_LE(label->geometry().bottom(), cell.height()) << "the line is not cut by the row";
}

// A folder's name may hold line breaks; the row's one line shows all of it.
TEST(SidebarRootCell, ANameWithLineBreaksShowsWholeOnOneLine) {
  TempDir dir;
  dir.makeDir("notes\nfrom\rMay");
  const QString path = QString::fromStdString(dir.file("notes\nfrom\rMay"));
  // The item gets the path in the file system's encoding and the name with its breaks intact, so
  // replacing them is left to the cell.
  auto folder = std::make_shared<FolderItem>(QFile::encodeName(path), QStringLiteral("notes\nfrom\rMay"), 1, 0, 0);
  VolumeItemCellView cell;
  cell.resize(300, 34);
  cell.configureWith(folder);
  cell.show();
  QCoreApplication::processEvents();
  // Each break becomes one space, and nothing after the first break is lost.
  EXPECT_EQ(cell.nameLabel()->shownText(), QStringLiteral("notes from May"));
  EXPECT_EQ(shownToolTip(cell.nameLabel()->toolTip()), QString::fromStdString(dir.file("notes from May")))
      << "the tool tip shows the path on one line too";
}

TEST(SidebarRootCell, ANetworkVolumeIsTitledByItsOwnNameAndAMarkLeavesTheItemsIconAlone) {
  TempDir dir;
  // The angle brackets check that the name is treated as text. Read as markup, the bracketed word
  // would be taken for a tag and vanish from the tool tip.
  auto share = std::make_shared<VolumeItem>(dir.qpath().toUtf8(), QStringLiteral("Team <share>"), 1, 0, 0);
  VolumeItemCellView cell;
  cell.configureWith(share);
  EXPECT_EQ(cell.nameLabel()->stringValue(), QStringLiteral("Team <share>"));
  EXPECT_EQ(shownToolTip(cell.nameLabel()->toolTip()), QStringLiteral("Team <share>"));

  QPixmap plain(24, 24);
  // A fully transparent base, so that any visible pixel must come from the mark.
  plain.fill(Qt::transparent);
  const QIcon icon(plain);
  const QImage marked = VolumeItemCellView::markedIcon(icon, QStringLiteral("scanedMark")).pixmap(24, 24).toImage();
  // Pixels run from 0 to 23, so this is (20, 18): 3 in from the right edge, and 3 in from a mark
  // that ends 2 above the bottom.
  EXPECT_NE(marked.pixelColor(23 - 3, 23 - 2 - 3).alpha(), 0) << "the mark sits bottom-right, 2 above the edge";
  EXPECT_EQ(marked.pixelColor(2, 2).alpha(), 0);
  // The same pixel of the source icon is still transparent, so the mark was drawn on a copy and
  // not into the item's own icon.
  EXPECT_EQ(icon.pixmap(24, 24).toImage().pixelColor(20, 18).alpha(), 0);
  // Without an icon there is nothing to mark, and the result is null rather than a lone mark.
  EXPECT_TRUE(VolumeItemCellView::markedIcon(QIcon(), QStringLiteral("scanedMark")).isNull());
}

TEST(SidebarChooseFolderCell, TwoQuickPressesOpenTheChooserOnce) {
  auto listener = std::make_shared<RecordingListener>();
  VolumesChooseFolderCellView cell;
  cell.awakeFromNib();
  cell.setListener(listener);
  // No waiting between the press and the chooser, but the call still comes from the event loop, so
  // both presses happen before it.
  cell.setPressedDelayMs(0);
  EXPECT_EQ(cell.titleLabel()->stringValue(), QStringLiteral("Choose Folder..."));
  EXPECT_EQ(cell.toolTip(), QStringLiteral("Choose a new folder to scan"));
  cell.pressed();
  cell.pressed();
  // The pressed image stays until the chooser has been called, and the usual one returns
  // afterwards.
  EXPECT_EQ(cell.iconName(), QStringLiteral("choose_folder_click"));
  ASSERT_TRUE(processEventsUntil([&] { return listener->chooses > 0; }));
  // The condition never holds, so this just keeps the event loop running up to its limit. A second
  // chooser call, had the second press queued one, gets its chance to arrive before the count is
  // checked.
  processEventsUntil([] { return false; }, 20);
  EXPECT_EQ(listener->chooses, 1);
  EXPECT_EQ(cell.iconName(), QStringLiteral("choose_folder"));
  EXPECT_FALSE(cell.isProcessing());

  VolumesSectionCellView header;
  header.configureWithTitle(QStringLiteral("Storages"));
  EXPECT_EQ(header.textLabel()->stringValue(), QStringLiteral("Storages"));
}

// A group header shows its title on one line inside its row and the
// sidebar: whole where the sidebar is wide enough, else cut at its end with
// "…" (the sidebar of a small screen at twice the scale), never wrapped onto
// a second line that the row cuts off, nor running past the sidebar's edge.
TEST(SidebarCells, AGroupHeaderShowsItsTitleOnOneLineInsideItsRow) {
  const QString title = QStringLiteral("Favorite folders");
  // 300 has room for the whole title and 70 forces a cut.
  for (const int width : {300, 70}) {
    SCOPED_TRACE(width);
    VolumesTableView sidebar;
    sidebar.setRowCount(1);
    sidebar.setRowHeight(0, static_cast<int>(VolumesTableController::kHeaderHeight));
    // The table takes ownership of a cell widget once it is set, so the header is not deleted
    // here.
    auto* header = new VolumesSectionCellView;
    header->configureWithTitle(title);
    sidebar.setCellWidget(0, 0, header);
    sidebar.resize(width, 100);
    sidebar.show();
    QCoreApplication::processEvents();
    const std::vector<DrawnTextEngine::Text> texts = textsDrawnBy(*header);
    // Each drawn line is one entry, so a title wrapped onto a second line would give two.
    ASSERT_EQ(texts.size(), 1u) << "the title is drawn on " << texts.size() << " lines";
    const DrawnTextEngine::Text& line = texts.front();
    if (width == 300) {
      EXPECT_EQ(line.text.toStdString(), title.toStdString());
    } else {
      // The size check is needed because an ellipsis alone would pass the others: chopping it
      // leaves an empty text, which every title starts with.
      EXPECT_TRUE(line.text.endsWith(QChar(0x2026)) && title.startsWith(line.text.chopped(1)) && line.text.size() > 1)
          << line.text.toStdString();
    }
    EXPECT_GE(line.rect.top(), 0.0);
    // Text rectangles have fractional sizes, so half a pixel over the edge is allowed.
    EXPECT_LE(line.rect.bottom(), header->height() + 0.5) << "the line runs past the row";
    // The line's rectangle is in the header's coordinates. Mapping the header into the viewport
    // lets its right end be compared with the visible width of the sidebar.
    const QRect inSidebar(header->mapTo(sidebar.viewport(), QPoint(0, 0)), header->size());
    EXPECT_LE(inSidebar.left() + line.rect.right(), sidebar.viewport()->width() + 0.5) << "the line runs past the sidebar";
  }
}

TEST(SegmentedProgressDrawing, DrawsNothingInANarrowRectAndEveryFillPieceWhenFull) {
  SGProgress bar;
  QImage image(100, 12, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends this painter before the image is read and before a second painter opens
    // on it, since an image takes one active painter at a time.
    QPainter painter(&image);
    bar.setdValue(100);
    // The bar is full, so the empty result comes from the width of 10 alone. The pixel is checked
    // before the next drawing, which covers the same place.
    bar.DrawAtRect(painter, QRectF(0, 0, 10, 12));
  }
  EXPECT_EQ(image.pixelColor(5, 6).alpha(), 0);
  {
    QPainter painter(&image);
    // Same bar and value at the full width. The samples at 3, 50 and 96 lie near the start, the
    // middle and the end, so a fill that stops short is noticed.
    bar.DrawAtRect(painter, QRectF(0, 0, 100, 12));
  }
  // The filled pieces are blue, the empty ones grey.
  for (int x : {3, 50, 96}) EXPECT_GT(image.pixelColor(x, 6).blue(), image.pixelColor(x, 6).red() + 60) << x;
  // Copying a bar does not carry its value over: the source stands at 100 and the copy begins at
  // 0.
  SGProgress copy(bar);
  EXPECT_EQ(copy.getdValue(), 0);
}

}  // namespace
