/*
 * Checks the overview panel on its own: which rows it shows for an entry, how it writes names,
 * values and tool tips, and which mouse presses start a scan. The OverviewPanel helper swaps in a
 * rows source and a scan counter, and its show passes an entry that makes the panel ask for the
 * rows; one test keeps the panel's own source to see what real entries give. Clicks are built as
 * events with timestamps of their own, so no test has to wait for the double click interval.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <memory>
#include <utility>
#include <vector>

#include "ShownToolTip.h"
#include "appstyle/StyledLineLabel.h"
#include "scan/FolderItem.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeItem.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/RightPanelBackgroundView.h"
#include "uikit/AttributedTextField.h"

namespace {

using Rows = QList<ItemParameter>;

// Each row is a name, a value and an optional tool tip. The panel adds the colon, so "Kind" is
// expected as "Kind:" below. The ampersand and angle brackets would be altered if a value were
// read as markup.
const Rows folderRows = {
    {QStringLiteral("Kind"), QStringLiteral("Folder"), std::nullopt},
    {QStringLiteral("Created"), QStringLiteral("3 Mar 2024"), std::nullopt},
    {QStringLiteral("Modified"), QStringLiteral("4 Apr 2024"), std::nullopt},
    {QStringLiteral("Where"), QStringLiteral("R&D <x>"), QStringLiteral("/srv/R&D <x>")},
};
// The second row has a tool tip and the second folder row has none, so going from these rows to
// folderRows shows whether the old tip is cleared.
const Rows volumeRows = {
    {QStringLiteral("Kind"), QStringLiteral("Mount Point"), std::nullopt},
    {QStringLiteral("Capacity"), QStringLiteral("500 GB"), QStringLiteral("left from before")},
    {QStringLiteral("Available"), QStringLiteral("12.5 GB"), std::nullopt},
    {QStringLiteral("Type"), QStringLiteral("EXT4"), std::nullopt},
};
const Rows otherRows = {{QStringLiteral("Kind"), QStringLiteral("-"), std::nullopt}};

// The panel with its rows from a table the test sets, laid out and shown.
struct OverviewPanel {
  OverviewVolumeViewController panel;
  Rows rows;
  int scans = 0;

  OverviewPanel() {
    // Both lambdas hold this and read the members when called, so the helper has to stay where it
    // was built while the panel can still call them.
    panel.setRowsSource([this](const TopLevelItem&) { return rows; });
    panel.setScanAction([this] { ++scans; });
    panel.resize(560, 600);
    panel.show();
  }
  void show(const Rows& shown, const QString& name = QStringLiteral("entry")) {
    // Set first, because updateInfo asks the rows source, which returns this table.
    rows = shown;
    panel.updateInfo(std::make_shared<TopLevelItem>(QByteArray("/"), name, 0, 0, 0));
  }
  // Visible name and value texts, "name value" per shown row.
  std::vector<QString> shownRows() const {
    std::vector<QString> texts;
    for (int index = 0; index < 4; ++index) {
      const bool nameShown = !panel.pLabels()[index]->isHidden();
      EXPECT_EQ(nameShown, !panel.vLabels()[index]->isHidden()) << index;
      if (nameShown) {
        texts.push_back(panel.pLabels()[index]->stringValue() + u' ' + panel.vLabels()[index]->stringValue());
      }
    }
    return texts;
  }
};

TEST(OverviewPanel, ShowsTheEntrysRowsAndHidesThePairsWithoutOne) {
  struct Case {
    const char* name;
    Rows rows;
    std::vector<QString> shown;
  };
  const Case cases[] = {
      {"a folder",
       folderRows,
       {"Kind: Folder", "Created: 3 Mar 2024", "Modified: 4 Apr 2024", "Where: R&D <x>"}},
      {"a volume", volumeRows, {"Kind: Mount Point", "Capacity: 500 GB", "Available: 12.5 GB", "Type: EXT4"}},
      {"any other entry", otherRows, {"Kind: -"}},
      {"no rows", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverviewPanel p;
    p.show(c.rows);
    EXPECT_EQ(p.shownRows(), c.shown);
  }
}

// The rows as the sidebar's entries give them: names only, the values depend
// on the desktop's type descriptions.
TEST(OverviewPanel, ShowsTheRowsOfFolderVolumeAndOtherEntries) {
  OverviewVolumeViewController panel;
  const auto shownNames = [&panel] {
    std::vector<QString> names;
    for (int index = 0; index < 4; ++index) {
      // The panel is never shown here, so isVisible would be false for every label; isHidden tells
      // each label's own state.
      if (!panel.pLabels()[index]->isHidden()) names.push_back(panel.pLabels()[index]->stringValue());
    }
    return names;
  };
  // No rows source is set, so the panel works the rows out from the item. The kind given as ext4
  // comes out in capitals as the type.
  auto volume = std::make_shared<VolumeItem>("/panels-nowhere/media/disk", "disk", 500'000'000'000, 0, 10);
  volume->setAvailableSize(12'500'000'000);
  volume->setDAVolumeKind("ext4");
  panel.updateInfo(volume);
  EXPECT_EQ(shownNames(), (std::vector<QString>{"Kind:", "Capacity:", "Available:", "Type:"}));
  EXPECT_EQ(panel.vLabels()[3]->stringValue(), QStringLiteral("EXT4"));

  // The Where row names the folder that holds the item: for /panels-nowhere/R&D <x>/docs it shows
  // R&D <x>, with the path up to there as the tool tip.
  panel.updateInfo(std::make_shared<FolderItem>("/panels-nowhere/R&D <x>/docs", "docs", 0, 0, 0));
  EXPECT_EQ(shownNames(), (std::vector<QString>{"Kind:", "Created:", "Modified:", "Where:"}));
  EXPECT_EQ(panel.vLabels()[3]->stringValue(), QStringLiteral("R&D <x>"));
  EXPECT_EQ(shownToolTip(panel.vLabels()[3]->toolTip()), QStringLiteral("/panels-nowhere/R&D <x>"));

  panel.updateInfo(std::make_shared<TopLevelItem>(QByteArray("/panels-nowhere/other"), "other", 0, 0, 0));
  EXPECT_EQ(shownNames(), std::vector<QString>{"Kind:"});
}

TEST(OverviewPanel, ANewEntryRewritesEveryRowAndClearsAToolTipItDoesNotHave) {
  OverviewPanel p;
  p.show(volumeRows);
  EXPECT_EQ(shownToolTip(p.panel.vLabels()[1]->toolTip()), QStringLiteral("left from before"));
  p.show(folderRows);
  EXPECT_EQ(p.shownRows(), (std::vector<QString>{"Kind: Folder", "Created: 3 Mar 2024", "Modified: 4 Apr 2024",
                                                 "Where: R&D <x>"}));
  EXPECT_TRUE(p.panel.vLabels()[1]->toolTip().isEmpty());
  EXPECT_EQ(shownToolTip(p.panel.vLabels()[3]->toolTip()), QStringLiteral("/srv/R&D <x>"));
  // Down to one row and back to four: pairs hidden for a short entry must come back for a longer
  // one.
  p.show(otherRows);
  EXPECT_EQ(p.shownRows(), std::vector<QString>{"Kind: -"});
  p.show(volumeRows);
  EXPECT_EQ(p.shownRows().size(), 4u);
}

TEST(OverviewPanel, ShowsTheNameLiterallyAndTheHintWithoutItsTags) {
  OverviewPanel p;
  p.show(otherRows, QStringLiteral("R&D <x>"));
  EXPECT_EQ(p.panel.topItemNameLabel()->stringValue(), QStringLiteral("R&D <x>"));
  EXPECT_EQ(p.panel.infoLabel()->stringValue(), QStringLiteral("Click Start Scanning button to review its content"));
  EXPECT_EQ(p.panel.volumeInfoContainer()->cornerRadius(), 8);
}

TEST(OverviewPanel, ValuesStayOnOneLineAndALongOneIsElidedWithItsWholeTextInTheToolTip) {
  const QString longName = QStringLiteral("a folder whose name is far too long for the pane");
  const Rows rows = {
      {QStringLiteral("Kind"), QStringLiteral("Folder"), std::nullopt},
      {QStringLiteral("Modified"), QStringLiteral("14 Dec 2026"), std::nullopt},
      {QStringLiteral("Where"), longName, std::nullopt},
  };
  struct Case {
    int width;
    bool whereElided;
  };
  // The pane's default width, then one wide enough for everything.
  for (const Case c : {Case{311, true}, Case{900, false}}) {
    SCOPED_TRACE(c.width);
    OverviewPanel p;
    p.panel.resize(c.width, 600);
    p.show(rows);
    QCoreApplication::processEvents();
    for (int index = 0; index < 3; ++index) {
      AttributedTextField* value = p.panel.vLabels()[index];
      // At a width of 10000 the text takes one line, so an equal height at the real width means
      // that it does not wrap.
      EXPECT_EQ(value->heightForWidth(value->width()), value->heightForWidth(10000)) << "row " << index << " wraps";
    }
    EXPECT_EQ(p.panel.vLabels()[1]->stringValue(), QStringLiteral("14 Dec 2026"));
    EXPECT_TRUE(p.panel.vLabels()[1]->toolTip().isEmpty());
    AttributedTextField* where = p.panel.vLabels()[2];
    // stringValue gives the text as shown, so it differs from the full name just when it has been
    // cut: at 311 it is cut and tipped, at 900 it is whole and has no tip.
    EXPECT_EQ(where->stringValue() != longName, c.whereElided);
    EXPECT_EQ(shownToolTip(where->toolTip()), c.whereElided ? longName : QString());
    // The hint line starts where the frame does, both clear of the sides.
    const QRect frame = p.panel.volumeInfoContainer()->geometry();
    EXPECT_EQ(p.panel.infoLabel()->geometry().left(), frame.left());
    EXPECT_EQ(frame.left(), OverviewVolumeViewController::kSideMargin);
    // QRect::right is left + width - 1, so the extra 1 makes this the number of free columns to
    // the right of the frame.
    EXPECT_EQ(p.panel.width() - 1 - frame.right(), OverviewVolumeViewController::kSideMargin);
  }
}

// One press of a click series: its kind, milliseconds since the series'
// start, and whether it lands inside the framed area.
struct Press {
  QEvent::Type type;
  quint64 at;
  bool inside;
};

void sendPress(OverviewVolumeViewController& panel, const Press& press) {
  const QRect frame = panel.volumeInfoContainer()->geometry();
  const QPointF position = press.inside ? QPointF(frame.center()) : QPointF(frame.left() + 10, frame.bottom() + 60);
  QMouseEvent event(press.type, position, panel.mapToGlobal(position), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // Times are counted from a base of 10000, so the gap between presses is exact however fast the
  // test runs.
  event.setTimestamp(10'000 + press.at);
  QCoreApplication::sendEvent(&panel, &event);
}

TEST(OverviewPanel, ScansOnExactlyTheSecondClickOfASeriesInsideTheFrame) {
  const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  constexpr auto press = QEvent::MouseButtonPress;
  constexpr auto dbl = QEvent::MouseButtonDblClick;
  struct Case {
    const char* name;
    std::vector<Press> presses;
    int scans;
  };
  // In the triple click the press at 200 is the third of its series and adds no scan. A press and
  // a double click both at 100 count as one second click. A press one millisecond past the
  // interval begins a new series, and so does one at 100 + 2 * interval, whose double click 100
  // later gives the second scan.
  const Case cases[] = {
      {"a single click", {{press, 0, true}}, 0},
      {"a double click inside", {{press, 0, true}, {dbl, 100, true}}, 1},
      {"a double click outside", {{press, 0, false}, {dbl, 100, false}}, 0},
      {"a triple click", {{press, 0, true}, {dbl, 100, true}, {press, 200, true}}, 1},
      {"a double click with its press also delivered", {{press, 0, true}, {press, 100, true}, {dbl, 100, true}}, 1},
      {"two clicks too far apart in time", {{press, 0, true}, {press, interval + 1, true}}, 0},
      {"two double clicks apart", {{press, 0, true}, {dbl, 100, true}, {press, 100 + 2 * interval, true}, {dbl, 200 + 2 * interval, true}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverviewPanel p;
    for (const Press& each : c.presses) sendPress(p.panel, each);
    EXPECT_EQ(p.scans, c.scans);
  }
}

TEST(OverviewPanel, ADoubleClickOnALabelInsideTheFrameReachesThePanel) {
  OverviewPanel p;
  p.show(folderRows);
  AttributedTextField* label = p.panel.vLabels()[0];
  const QPointF position(2, 2);
  // Both events go to the label; Qt hands a mouse event on to the parent when the widget ignores
  // it, and the scan count shows that they got to the panel.
  for (const auto& [type, at] : {std::pair{QEvent::MouseButtonPress, 0ULL}, {QEvent::MouseButtonDblClick, 100ULL}}) {
    QMouseEvent event(type, position, label->mapToGlobal(position), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(20'000 + at);
    QCoreApplication::sendEvent(label, &event);
  }
  EXPECT_EQ(p.scans, 1);
}

TEST(OverviewPanel, ADoubleClickWithoutAScanActionDoesNothing) {
  OverviewPanel p;
  // Takes away the counter set by the helper; the same two presses that scan elsewhere must then
  // pass without calling an action.
  p.panel.setScanAction(nullptr);
  sendPress(p.panel, {QEvent::MouseButtonPress, 0, true});
  sendPress(p.panel, {QEvent::MouseButtonDblClick, 100, true});
  EXPECT_EQ(p.scans, 0);
}

}  // namespace
