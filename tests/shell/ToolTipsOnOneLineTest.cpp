#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QListView>
#include <QStandardItemModel>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ScanTreeFixture.h"
#include "ShownToolTip.h"
#include "appstyle/StyledLineLabel.h"
#include "lists/FileCellView.h"
#include "lists/FolderOutlineView.h"
#include "lists/OutlineFileCellView.h"
#include "lists/OutlineListSubItem.h"
#include "lists/PreviewViewController.h"
#include "scan/FolderItem.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/VolumeGeneralInfoView.h"
#include "shell/VolumeItemCellView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/TableViewCells.h"
#include "uikit/ToolTipText.h"

namespace {

// A name holding every kind of line break a name may hold, and a tab.
const QString kBrokenName = QString::fromUtf16(u"one\ntwo\rthree\tfour\vfive\fsix\u0085seven");
// The same name on one line.
const QString kNameLine = QStringLiteral("one two three four five six seven");

bool breaksTheLine(QChar c) {
  return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\x85' ||
         c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// What the tool tip a list shows on hovering `at` in its viewport reads,
// as plain text: a tip in markup read the way the tip lays it out.
QString hoveredListTip(QAbstractItemView& list, QPoint at) {
  QToolTip::hideText();
  QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(list.viewport(), &help);
  if (!QToolTip::isVisible()) return QStringLiteral("(no tip)");
  const QString text = QToolTip::text();
  QToolTip::hideText();
  return shownToolTip(text);
}

// One row of a folder column, drawn by its cell, for a file named with
// the broken name.
struct BrowserRowOfBrokenName {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  FileSystemItem* file = tree.file(root, kBrokenName.toStdString(), 4096);
  OutlineListSubItem row{file};
  QStandardItemModel model;
  FolderOutlineView outline;

  BrowserRowOfBrokenName() {
    TreeFixture::finish(root);
    model.appendRow(new QStandardItem());
    auto* cell = TableViewCells::makeOrCreateView<OutlineFileCellView>(outline);
    cell->setRowSource([this](const QModelIndex&) { return OutlineFileCellView::Row{&row, true}; });
    outline.setItemDelegate(cell);
    outline.setModel(&model);
    outline.resize(400, 200);
    outline.show();
    QCoreApplication::processEvents();
  }
  QString tipOverName() {
    const QRect cell = outline.visualRect(model.index(0, 0));
    return hoveredListTip(outline, QPoint(cell.left() + 70, cell.center().y()));
  }
};

// One row of the biggest-files list for a file whose folder and own name
// are the broken name.
struct BiggestRowOfBrokenName {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  FolderSystemItem* folder = tree.folder(root, kBrokenName.toStdString());
  FileSystemItem* file = tree.file(folder, kBrokenName.toStdString(), 4096);
  QStandardItemModel model;
  QListView list;

  BiggestRowOfBrokenName() {
    TreeFixture::finish(root);
    model.appendRow(new QStandardItem());
    auto* cell = new FileCellView(&list);
    cell->setRowSource([this](const QModelIndex&) { return FileCellView::Row{file, false}; });
    list.setItemDelegate(cell);
    list.setModel(&model);
    list.resize(500, 200);
    list.show();
    QCoreApplication::processEvents();
  }
  // The name is on the row's upper line, its folder on the lower one.
  QString tipOnLine(int y) {
    const QRect cell = list.visualRect(model.index(0, 0));
    return hoveredListTip(list, QPoint(cell.left() + 80, cell.top() + y));
  }
};

// The height of the tip of `tip` as shown over `widget`.
int shownTipHeight(const QString& tip, QWidget& widget) {
  QToolTip::hideText();
  QToolTip::showText(QPoint(20, 20), tip, &widget);
  int height = -1;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible()) height = top->sizeHint().height();
  }
  QToolTip::hideText();
  return height;
}

// A place whose tip names an item: the tip it shows for an item of `name`
// at `path` (a folder holding it for the overview's last row), and what
// the tip reads.
struct TipPlace {
  const char* source;
  std::function<QString(const QString& name, const QString& path)> tip;
  std::function<QString(const QString& name, const QString& path)> reads;
};

const std::vector<TipPlace>& tipPlaces() {
  static const std::vector<TipPlace> places = {
      {"the preview's title",
       [](const QString& name, const QString&) {
         TreeFixture tree;
         FolderSystemItem* root = tree.root("/scan");
         FileSystemItem* file = tree.file(root, name.toStdString(), 4096);
         TreeFixture::finish(root);
         PreviewViewController preview;
         preview.configureWithItems({file});
         return preview.fileNameLabel()->toolTip();
       },
       [](const QString& name, const QString&) { return name; }},
      {"the pane's header",
       [](const QString& name, const QString& path) {
         VolumeGeneralInfoView header;
         header.updateInfo(std::make_shared<FolderItem>(path.toUtf8(), name, 0, 0, 0));
         return header.itemNameLabel()->toolTip();
       },
       [](const QString& name, const QString&) { return name; }},
      {"the overview's name",
       [](const QString& name, const QString& path) {
         OverviewVolumeViewController overview;
         overview.updateInfo(std::make_shared<FolderItem>(path.toUtf8(), name, 0, 0, 0));
         return overview.topItemNameLabel()->toolTip();
       },
       [](const QString& name, const QString&) { return name; }},
      {"the overview's folder",
       [](const QString&, const QString& path) {
         OverviewVolumeViewController overview;
         overview.updateInfo(std::make_shared<FolderItem>((path + QStringLiteral("/docs")).toUtf8(),
                                                          QStringLiteral("docs"), 0, 0, 0));
         return overview.vLabels()[3]->toolTip();
       },
       [](const QString&, const QString& path) { return path; }},
      {"the sidebar's name",
       [](const QString& name, const QString& path) {
         VolumeItemCellView row;
         row.configureWith(std::make_shared<FolderItem>(path.toUtf8(), name, 0, 0, 0));
         return row.nameLabel()->toolTip();
       },
       [](const QString&, const QString& path) { return path; }},
      {"the sidebar's button",
       [](const QString& name, const QString& path) {
         VolumeItemCellView row;
         row.configureWith(std::make_shared<FolderItem>(path.toUtf8(), name, 0, 0, 0));
         return row.actionBtn()->toolTip();
       },
       [](const QString&, const QString& path) { return QStringLiteral("Start scanning \"") + path + u'"'; }},
  };
  return places;
}

// Every tip that shows a name or a path shows it on one line, as the
// labels beside it do: no line break, no tab's gap, each a space.
TEST(ToolTipsOnOneLine, EveryTipOfANameOrPathReadsOnOneLine) {
  const QString brokenPath = QStringLiteral("/tips-nowhere/") + kBrokenName;
  const QString pathLine = QStringLiteral("/tips-nowhere/") + kNameLine;
  struct Case {
    const char* source;
    std::function<QString()> tip;
    QString expected;
  };
  std::vector<Case> cases = {
      {"the folder browser's row", [] { return BrowserRowOfBrokenName().tipOverName(); }, kNameLine},
      {"Biggest Files' name", [] { return BiggestRowOfBrokenName().tipOnLine(10); }, kNameLine},
      {"Biggest Files' path", [] { return BiggestRowOfBrokenName().tipOnLine(30); },
       QStringLiteral("/scan/") + kNameLine + u'/' + kNameLine},
  };
  for (const TipPlace& place : tipPlaces()) {
    cases.push_back({place.source, [&] { return shownToolTip(place.tip(kBrokenName, brokenPath)); },
                     place.reads(kNameLine, pathLine)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const QString tip = c.tip();
    EXPECT_TRUE(std::none_of(tip.begin(), tip.end(), breaksTheLine)) << tip.toStdString();
    EXPECT_EQ(tip.toStdString(), c.expected.toStdString());
  }
}

// A name that looks like markup is no markup: every tip that names an item
// reads the name as written, on one line however long its path.
TEST(ToolTipsOnOneLine, EveryTipOfANameReadsItsMarkupAsWritten) {
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  const int oneLine = shownTipHeight(ToolTipText::plain(QStringLiteral("x")), owner);
  ASSERT_GT(oneLine, 0);
  const QString folder = QStringLiteral("/tips-nowhere/") + QStringLiteral("a folder of a long name ").repeated(5) + u'/';
  for (const QString& name : {QStringLiteral("<b>bold.bin"), QStringLiteral("<img src=x>.bin"),
                              QStringLiteral("<i>one & two &lt;.txt")}) {
    SCOPED_TRACE(name.toStdString());
    const QString path = folder + name;
    for (const TipPlace& place : tipPlaces()) {
      SCOPED_TRACE(place.source);
      const QString tip = place.tip(name, path);
      EXPECT_EQ(shownToolTip(tip).toStdString(), place.reads(name, path).toStdString());
      EXPECT_EQ(shownTipHeight(tip, owner), oneLine) << "the tip does not show on one line";
    }
  }
}

}  // namespace
