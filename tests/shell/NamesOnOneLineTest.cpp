#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "RecordingPaintDevice.h"
#include "ShownMainNib.h"
#include "ShownToolTip.h"
#include "TempDir.h"
#include "appstyle/StyledLineLabel.h"
#include "diagram/RadialController.h"
#include "files/FileDisplayName.h"
#include "lists/FolderOutlineView.h"
#include "lists/OutlineColumnsController.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/OutlineListModel.h"
#include "lists/PreviewViewController.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FileSystemItem.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/VolumeGeneralInfoView.h"
#include "shell/VolumeItemCellView.h"
#include "shell/VolumesTableController.h"
#include "shell/VolumesTableView.h"
#include "uikit/DrawnTextEngine.h"
#include "uikit/GlyphsAsWritten.h"

namespace {

bool holdsLineOrTabBreak(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\x85' ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
  });
}

// Whether `shown` is the name as one line, whole, or cut short at its end
// with "…" after at least a few of its first characters.
bool standsForName(const QString& shown, const QString& oneLine, bool whole) {
  if (shown == oneLine) return true;
  if (whole || !shown.endsWith(QChar(0x2026))) return false;
  const QString kept = shown.chopped(1);
  return kept.size() >= 3 && oneLine.startsWith(kept);
}

// A place of the window that names an item.
struct NamePlace {
  const char* label;
  QWidget* widget;
  QString name;
  // Whether the place has a tool tip that holds the whole name, on one
  // line as the place shows it.
  bool tipped = false;
};

// The last text drawn past the path bar's separators: the title.
const DrawnTextEngine::Text* titleAmong(const std::vector<DrawnTextEngine::Text>& texts) {
  for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
    if (text->text.trimmed() != QStringLiteral("\u203A")) return &*text;
  }
  return nullptr;
}

// The texts drawn hold no line break and no tab, and the title is the name
// on one line, whole when `fits`, else cut short with "…", in a font that
// shapes it as Qt shapes it in that font's family and draws each of its
// characters as written.
void expectNameDrawnOnOneLine(const std::vector<DrawnTextEngine::Text>& texts, const QString& name, bool fits) {
  for (const auto& text : texts) EXPECT_FALSE(holdsLineOrTabBreak(text.text)) << text.text.toStdString();
  const DrawnTextEngine::Text* shown = titleAmong(texts);
  ASSERT_NE(shown, nullptr) << "no name is drawn";
  EXPECT_TRUE(standsForName(shown->text, FileDisplayName::onOneLine(name), fits))
      << "drawn: " << shown->text.toStdString();
  EXPECT_EQ(shapedOtherwiseThanQt(shown->text, shown->font), "");
  // An accent written after its letter is drawn on it, both in one glyph.
  if (name != name.normalized(QString::NormalizationForm_C)) return;
  EXPECT_EQ(charactersNotAsWritten(shown->text, shown->font), "");
}

// The place draws the name on one line, as written, inside the place; its
// tool tip, where it has one, reads the whole name so (on as many lines as
// the screen's width asks).
void expectNameOnOneLine(const NamePlace& place, bool fits) {
  SCOPED_TRACE(place.label);
  ASSERT_NE(place.widget, nullptr);
  ASSERT_TRUE(place.widget->isVisible());
  const std::vector<DrawnTextEngine::Text> texts = textsDrawnBy(*place.widget);
  expectNameDrawnOnOneLine(texts, place.name, fits);
  if (const DrawnTextEngine::Text* shown = titleAmong(texts)) {
    EXPECT_GE(shown->rect.left(), -0.5);
    EXPECT_LE(shown->rect.right(), place.widget->width() + 0.5) << "the name runs past the place's edge";
  }
  if (place.tipped) {
    // A tip wider than the screen wraps to it: its lines together.
    QString reads = shownToolTip(place.widget->toolTip());
    reads.remove(u'\n');
    EXPECT_EQ(reads.toStdString(), FileDisplayName::onOneLine(place.name).toStdString());
  }
}

// The diagram's centre names the folder it shows: on one line as written
// when the name fits there (a longer one shrinks and wraps inside the disc).
void expectDiagramCentreNames(RadialController& diagram, const QString& name, bool fits) {
  SCOPED_TRACE("the diagram's centre");
  const double side = diagram.geometry().center().x() * 2.0;
  RecordingPaintDevice<DrawnTextEngine> device(static_cast<int>(side), static_cast<int>(side));
  QPainter painter(&device);
  diagram.DrawRadialSructure(painter, QRectF(0, 0, side, side));
  painter.end();
  if (fits) {
    expectNameDrawnOnOneLine(device.engine.texts, name, true);
  } else {
    for (const auto& text : device.engine.texts) EXPECT_FALSE(holdsLineOrTabBreak(text.text)) << text.text.toStdString();
  }
}

// One name case of the table: how the items of the tree are named.
struct NameCase {
  const char* label;
  QString name;
  // Whether every place has room for the whole name.
  bool fits;
};

QString veryLongName() {
  QString name;
  while (name.size() < 200) name += QStringLiteral("a very long folder name ");
  return name.left(200);
}

// The whole main window, offscreen, over a folder whose name, the name of
// the folder in it and the name of the file in that are the case's name.
class NamesOnOneLine : public ::testing::Test {
 protected:
  NamesOnOneLine() {
    shown_.nib->window().resize(1100, 720);
    shown_.show();
  }
  NoScannedVolumeViewController& pane() { return *shown_.nib->rightPane(); }

  // Scans `top` and waits until the results show.
  bool scan(const QByteArray& top) {
    bool ended = false;
    NotificationObserverScope observers;
    observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
    shown_.nib->treeController()->doScanFolder(top);
    return processEventsUntil(
        [&] {
          return ended && !pane().isAnimating() && !shown_.nib->treeController()->isProcessing() &&
                 !shown_.nib->treeController()->isFinishing();
        },
        60000);
  }

  VolumeItemCellView* sidebarRowOf(const QByteArray& path) {
    VolumesTableController& sidebar = *shown_.nib->volumesController();
    for (int row = 0; row < sidebar.getTableView()->rowCount(); ++row) {
      const auto item = sidebar.getItemByRow(row);
      if (item && item->getPathBytes() == path) {
        return dynamic_cast<VolumeItemCellView*>(sidebar.getTableView()->cellWidget(row, 0));
      }
    }
    return nullptr;
  }

  ShownMainNib shown_;
};

// Every place that names an item shows the name on one line: a line break
// or a tab in it shows as a space, a name longer than the place is cut at
// its end with "…" inside the place (its tool tip holds it whole), and
// the path bar gives up its ancestors' room before the current folder's.
TEST_F(NamesOnOneLine, EveryPlaceThatNamesAnItemShowsItsWholeNameOnOneLine) {
  const NameCase cases[] = {
      {"a line break", QStringLiteral("two\nlines"), true},
      {"a tab", QStringLiteral("tab\tstop"), true},
      {"a next line character", QString::fromUtf16(u"next\u0085line"), true},
      {"an x between digits", QStringLiteral("wall-1920x1080"), true},
      {"capitals that kern", QStringLiteral("AVATAR Wave.txt"), true},
      {"a decomposed accent", QString::fromUtf16(u"Cafe\u0301"), true},
      {"markup", QStringLiteral("<b>bold <img src=x>"), true},
      {"a very long name", veryLongName(), false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const QString folderName = QStringLiteral("in ") + c.name;
    const QString fileName = QStringLiteral("f ") + c.name;
    const std::string top = dir.file(QFile::encodeName(c.name).toStdString());
    const std::string inner = top + "/" + QFile::encodeName(folderName).toStdString();
    dir.writeFile(QFile::encodeName(c.name + u'/' + folderName + u'/' + fileName).toStdString(), 8192);
    const QByteArray topPath = QByteArray::fromStdString(top);

    // Added to the sidebar, not scanned yet: its row and its overview.
    shown_.nib->treeController()->doScanFolder(topPath, false);
    processEventsFor(20);
    VolumeItemCellView* row = sidebarRowOf(topPath);
    expectNameOnOneLine({"the sidebar row", row ? row->nameLabel() : nullptr, c.name, false}, c.fits);
    expectNameOnOneLine({"the overview", pane().overviewPanel()->topItemNameLabel(), c.name, true}, c.fits);

    ASSERT_TRUE(scan(topPath));
    // The diagram goes into the inner folder: the path bar shows it under
    // the scanned one.
    FolderSystemItem* innerFolder = FolderPathSearch::getFolderItemByFolderPath(
        shown_.nib->treeController()->dirwalker()->getRootItem(), QByteArray::fromStdString(inner));
    ASSERT_NE(innerFolder, nullptr);
    // The diagram shows the inner folder, as a drill into it ends.
    const auto& diagram = shown_.nib->radialController();
    ASSERT_TRUE(processEventsUntil([&] { return !diagram->isRDAnimating() && !diagram->isDrillAnimating(); }));
    diagram->setRoot(ScannedFolderRoot::make(innerFolder));
    ASSERT_TRUE(processEventsUntil(
        [&] { return pane().cachedRoot() && pane().cachedRoot()->getFullPath() == QByteArray::fromStdString(inner); },
        10000));
    processEventsFor(20);
    const std::shared_ptr<OutlineColumnsController> browser = pane().outlineBrowser();
    ASSERT_TRUE(browser);
    OutlineListConrtoller* column = browser->columns().back();
    ASSERT_EQ(column->model().rowCount(), 1);
    // A click on the file's row, on its name.
    const QRect cell = column->outlineView()->visualRect(column->model().index(0, 0));
    QTest::mouseClick(column->outlineView()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 70, cell.center().y()));
    auto* preview = qobject_cast<PreviewViewController*>(browser->previewView());
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return preview->isVisible() && preview->items().size() == 1; }));
    expectDiagramCentreNames(*diagram, folderName, c.fits);
    expectNameOnOneLine({"the pane's header", pane().topLevelInfoContainer()->itemNameLabel(), c.name, true}, c.fits);
    expectNameOnOneLine({"the path bar", pane().pathControl(), folderName, false}, c.fits);
    expectNameOnOneLine({"the preview's title", preview->fileNameLabel(), fileName, true}, c.fits);
  }
}

}  // namespace
