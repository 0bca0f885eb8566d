#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QListView>
#include <QScreen>
#include <QStandardItemModel>
#include <QStringList>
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

// The tip shown now, null when none is.
QWidget* shownTipLabel() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible()) return top;
  }
  return nullptr;
}

// What the tool tip a list shows on hovering `at` in its viewport reads,
// as plain text: a tip in markup read the way the tip lays it out; and
// where the tip stood, on the screen.
QString hoveredListTip(QAbstractItemView& list, QPoint at, QRect* shownAt = nullptr) {
  QToolTip::hideText();
  QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(list.viewport(), &help);
  if (!QToolTip::isVisible()) return QStringLiteral("(no tip)");
  const QString text = QToolTip::text();
  if (shownAt && shownTipLabel()) *shownAt = shownTipLabel()->geometry();
  QToolTip::hideText();
  return shownToolTip(text);
}

// One row of a folder column, drawn by its cell, for a file named with
// the broken name (or another).
struct BrowserRowOfBrokenName {
  TreeFixture tree;
  FolderSystemItem* root;
  FileSystemItem* file;
  OutlineListSubItem row;
  QStandardItemModel model;
  FolderOutlineView outline;

  explicit BrowserRowOfBrokenName(const QString& name = kBrokenName)
      : root(tree.root("/scan")), file(tree.file(root, name.toStdString(), 4096)), row(file) {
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
  QString tipOverName(QRect* shownAt = nullptr) {
    const QRect cell = outline.visualRect(model.index(0, 0));
    return hoveredListTip(outline, QPoint(cell.left() + 70, cell.center().y()), shownAt);
  }
};

// One row of the biggest-files list for a file whose folder and own name
// are the broken name (or another).
struct BiggestRowOfBrokenName {
  TreeFixture tree;
  FolderSystemItem* root;
  FolderSystemItem* folder;
  FileSystemItem* file;
  QStandardItemModel model;
  QListView list;

  explicit BiggestRowOfBrokenName(const QString& name = kBrokenName)
      : root(tree.root("/scan")),
        folder(tree.folder(root, name.toStdString())),
        file(tree.file(folder, name.toStdString(), 4096)) {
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
  QString tipOnLine(int y, QRect* shownAt = nullptr) {
    const QRect cell = list.visualRect(model.index(0, 0));
    return hoveredListTip(list, QPoint(cell.left() + 80, cell.top() + y), shownAt);
  }
};

// Where the tip of `tip` stands, on the screen, as shown over `widget`.
QRect shownTipRect(const QString& tip, QWidget& widget) {
  QToolTip::hideText();
  QToolTip::showText(QPoint(20, 20), tip, &widget);
  const QRect rect = shownTipLabel() ? shownTipLabel()->geometry() : QRect();
  QToolTip::hideText();
  return rect;
}

// The height of the tip of `tip` as shown over `widget`.
int shownTipHeight(const QString& tip, QWidget& widget) {
  const QRect rect = shownTipRect(tip, widget);
  return rect.isValid() ? rect.height() : -1;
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
// reads the name as written, on one line where the screen has room for it.
TEST(ToolTipsOnOneLine, EveryTipOfANameReadsItsMarkupAsWritten) {
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  const int oneLine = shownTipHeight(ToolTipText::plain(QStringLiteral("x"), owner), owner);
  ASSERT_GT(oneLine, 0);
  const QString folder = QStringLiteral("/tips-nowhere/") + QStringLiteral("a folder of a long name ").repeated(2) + u'/';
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

// A name of 255 bytes, the longest a file system takes, makes a tip wider
// than the screen: every tip that names an item then wraps within the
// screen, between words where the name has spaces, else anywhere, and
// reads the whole name, nothing left out; a tip the screen has room for
// stays on one line (above).
TEST(ToolTipsOnOneLine, ATipWiderThanTheScreenWrapsWithinIt) {
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  const QRect screen = owner.screen()->availableGeometry();
  const int oneLine = shownTipHeight(ToolTipText::plain(QStringLiteral("x"), owner), owner);
  const QString words = QStringLiteral("holiday photos ").repeated(17).left(251) + QStringLiteral(".jpg");
  const QString oneWord = QString(251, u'a') + QStringLiteral(".jpg");
  for (const QString& name : {words, oneWord}) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_EQ(name.toUtf8().size(), 255);
    const QString path = QStringLiteral("/tips-nowhere/") + name;
    struct Case {
      std::string source;
      QRect shownAt;
      QString reads;
      QString expected;
    };
    std::vector<Case> cases;
    {
      Case row{"the folder browser's row", {}, {}, name};
      row.reads = BrowserRowOfBrokenName(name).tipOverName(&row.shownAt);
      cases.push_back(row);
      Case biggestName{"Biggest Files' name", {}, {}, name};
      biggestName.reads = BiggestRowOfBrokenName(name).tipOnLine(10, &biggestName.shownAt);
      cases.push_back(biggestName);
      Case biggestPath{"Biggest Files' path", {}, {}, QStringLiteral("/scan/") + name + u'/' + name};
      biggestPath.reads = BiggestRowOfBrokenName(name).tipOnLine(30, &biggestPath.shownAt);
      cases.push_back(biggestPath);
    }
    for (const TipPlace& place : tipPlaces()) {
      const QString tip = place.tip(name, path);
      cases.push_back({place.source, shownTipRect(tip, owner), shownToolTip(tip), place.reads(name, path)});
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.source);
      QString joined = c.reads;
      joined.remove(u'\n');
      EXPECT_EQ(joined.toStdString(), c.expected.toStdString());
      EXPECT_TRUE(screen.contains(c.shownAt)) << "the tip stands at " << c.shownAt.x() << "," << c.shownAt.y() << " "
                                              << c.shownAt.width() << "x" << c.shownAt.height() << ", past the screen";
      EXPECT_GT(c.shownAt.height(), oneLine) << "the tip does not wrap";
      if (name == words) {
        // Between words: every line but the last ends with a space (or a
        // path's slash).
        const QStringList lines = c.reads.split(u'\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
          EXPECT_TRUE(lines[i].endsWith(u' ') || lines[i].endsWith(u'/')) << lines[i].toStdString();
        }
      }
    }
  }
}

}  // namespace
