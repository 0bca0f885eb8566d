/*
 * Checks what a category page shows: name, total, rows, coloured dot and button title. Setting the
 * category or calling updateInfo() makes the page ask its delegate for the current record, and
 * total and rows are renewed when there is one. The tests therefore report figures to a recording
 * delegate first, then build or refresh a page and read its labels back. The label texts also need
 * a look, so the helper gives the page its delegate and look before the category.
 */
#include "promo/DiskUsageDetailedInfoVC.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QPointer>
#include <QTest>
#include <utility>
#include <vector>

#include "PlainDetailedInfoLooks.h"
#include "RecordingDetailedViewDelegate.h"
#include "appstyle/StyledLineLabel.h"
#include "uikit/ColoredView.h"
#include "uikit/HoverCustomButton.h"

namespace {

using Row = std::pair<QString, QString>;

// The rows a page shows, top to bottom, as (name, figure).
std::vector<Row> shownRows(const DiskUsageDetailedInfoVC& page) {
  std::vector<Row> rows;
  QLayout* column = page.infoStackViewContainer()->layout();
  for (int index = 0; index < column->count(); ++index) {
    // The check below asks whether the row would show if the page did, so it also works for a page
    // that was never shown.
    QWidget* row = column->itemAt(index)->widget();
    // Layout items without a widget, such as spacers, are not rows.
    if (!row) continue;
    // A row shows with its page, not only after the next turn of the loop.
    EXPECT_TRUE(row->isVisibleTo(page.view()));
    // The labels are looked up by object name, so the row widget must keep both names.
    rows.emplace_back(row->findChild<StyledLineLabel*>(QStringLiteral("infoTypeLabel"))->stringValue(),
                      row->findChild<StyledLineLabel*>(QStringLiteral("infoValueLabel"))->stringValue());
  }
  return rows;
}

int rowSpacing(const DiskUsageDetailedInfoVC& page) { return page.infoStackViewContainer()->layout()->spacing(); }

// A styled page of one category that asks `delegate`.
struct StyledPage {
  // Setting the category refreshes the page, so it comes last: the delegate and look must be there
  // when the labels are filled.
  StyledPage(RecordingDetailedViewDelegate& delegate, DiskUsageCategoryType category) {
    page.setDelegate(&delegate);
    page.setStyleConfigurator(PlainDetailedInfoLooks::pageLook());
    page.setCategoryType(category);
  }
  DiskUsageDetailedInfoVC page;
};

class DiskUsageDetailedInfoPageTest : public testing::Test {
 protected:
  // A colour left in the shared table would turn up in the next test's dot.
  void TearDown() override { DiskUsageCategory::setCategoryColors({}); }
  RecordingDetailedViewDelegate delegate;
};

struct RowsCase {
  DiskUsageCategoryType category;
  QString total;
  std::vector<Row> rows;
  // The three junk rows stand closer together than the two rows of the other categories, 4 against
  // 6.
  int spacing;
};

TEST_F(DiskUsageDetailedInfoPageTest, EachCategoryShowsItsTotalAndRows) {
  // The junk total is the sum of its parts: 1000 + 999 + 2048 = 4047 bytes, and 4047 / 1024 =
  // 3.952, shown as 3.95 KB.
  delegate.reportJunk(1000, 999, 2048);
  delegate.report(DiskUsageCategoryType::duplicateFiles, 4096, 12345);
  delegate.report(DiskUsageCategoryType::applications, 1000, 7);
  delegate.report(DiskUsageCategoryType::largeAndOldFiles, 999, 1234567);
  // For the other categories the first row is the reported count, printed without digit grouping,
  // and the second repeats the total.
  const std::vector<RowsCase> cases = {
      {DiskUsageCategoryType::junkFiles,
       "3.95 KB",
       {{"Caches", "0.98 KB"}, {"Downloads", "999 bytes"}, {"Uncleaned Trash", "2.00 KB"}},
       4},
      {DiskUsageCategoryType::duplicateFiles, "4.00 KB", {{"Potential Duplicates", "12345"}, {"Used Space", "4.00 KB"}}, 6},
      {DiskUsageCategoryType::applications, "0.98 KB", {{"Applications", "7"}, {"Used Space", "0.98 KB"}}, 6},
      {DiskUsageCategoryType::largeAndOldFiles, "999 bytes", {{"Biggest Files", "1234567"}, {"Used Space", "999 bytes"}}, 6},
  };
  for (const RowsCase& expected : cases) {
    SCOPED_TRACE(DiskUsageCategory::categoryName(expected.category).toStdString());
    StyledPage styled(delegate, expected.category);
    const DiskUsageDetailedInfoVC& page = styled.page;
    EXPECT_EQ(page.totalSizeLabel()->stringValue(), expected.total);
    EXPECT_EQ(page.categoryNameLabel()->stringValue(), DiskUsageCategory::categoryName(expected.category));
    EXPECT_EQ(page.removableFilesLabel()->stringValue(), "Removable");
    EXPECT_EQ(shownRows(page), expected.rows);
    EXPECT_EQ(rowSpacing(page), expected.spacing);
  }
}

// A second search of a category must not leave the rows of the first one
// beside the new total.
TEST_F(DiskUsageDetailedInfoPageTest, RowsFollowEveryReportWithFigures) {
  delegate.report(DiskUsageCategoryType::applications, 100, 3);
  StyledPage styled(delegate, DiskUsageCategoryType::applications);
  DiskUsageDetailedInfoVC& page = styled.page;
  page.view()->show();
  ASSERT_EQ(shownRows(page), (std::vector<Row>{{"Applications", "3"}, {"Used Space", "100 bytes"}}));
  // Watches the first row: it must be deleted by the refresh itself, since the test does not run
  // the event loop between the refresh and the check.
  QPointer<QWidget> firstRow = page.infoStackViewContainer()->layout()->itemAt(0)->widget();

  delegate.report(DiskUsageCategoryType::applications, 5000, 12345);
  // 5000 / 1024 is 4.883, hence the 4.88 KB in both the total and the last row.
  page.updateInfo();
  EXPECT_EQ(page.totalSizeLabel()->stringValue(), "4.88 KB");
  EXPECT_EQ(shownRows(page), (std::vector<Row>{{"Applications", "12345"}, {"Used Space", "4.88 KB"}}));
  EXPECT_TRUE(firstRow.isNull());

  // A refresh without figures keeps what the page shows, total and rows alike.
  delegate.records.clear();
  page.updateInfo();
  EXPECT_EQ(page.totalSizeLabel()->stringValue(), "4.88 KB");
  EXPECT_EQ(shownRows(page).size(), 2u);
}

TEST_F(DiskUsageDetailedInfoPageTest, LateFiguresBringTheRowsAtTheFirstRefreshThatHasThem) {
  StyledPage styled(delegate, DiskUsageCategoryType::junkFiles);
  DiskUsageDetailedInfoVC& page = styled.page;
  // No record yet: the total stays empty instead of reading as zero bytes, and info() is null.
  EXPECT_TRUE(shownRows(page).empty());
  EXPECT_EQ(page.totalSizeLabel()->stringValue(), "");
  EXPECT_EQ(page.info(), nullptr);

  delegate.reportJunk(100, 50, 25);
  page.updateInfo();
  // 100 + 50 + 25 = 175, below 1000, so it prints as bytes.
  EXPECT_EQ(page.totalSizeLabel()->stringValue(), "175 bytes");
  EXPECT_EQ(shownRows(page).size(), 3u);
  EXPECT_EQ(rowSpacing(page), 4);
}

struct TitleCase {
  DiskUsageCategoryType category;
  bool installed;
  QString title;
};

TEST_F(DiskUsageDetailedInfoPageTest, ActionTitleNamesTheProductToOpenOrGet) {
  const std::vector<TitleCase> cases = {
      {DiskUsageCategoryType::applications, true, "Open Pellor"},
      {DiskUsageCategoryType::applications, false, "Get Pellor"},
      {DiskUsageCategoryType::junkFiles, true, "Open Sorvik Pro"},
      {DiskUsageCategoryType::duplicateFiles, false, "Get Quillon"},
      {DiskUsageCategoryType::largeAndOldFiles, true, "Open Vestrel"},
  };
  for (const TitleCase& expected : cases) {
    SCOPED_TRACE(expected.title.toStdString());
    // All cases share one delegate, so the set is emptied first; the product must be in it before
    // the page is built, since the title is chosen when the category is set.
    delegate.installedProducts.clear();
    if (expected.installed) delegate.installedProducts.insert(DiskUsageCategory::rawValue(expected.category));
    StyledPage styled(delegate, expected.category);
    EXPECT_EQ(styled.page.actionButton()->title(), expected.title);
  }
}

TEST_F(DiskUsageDetailedInfoPageTest, ActionButtonAsksToLaunchThePagesProduct) {
  StyledPage styled(delegate, DiskUsageCategoryType::applications);
  styled.page.view()->show();
  QTest::mouseClick(styled.page.actionButton(), Qt::LeftButton);
  EXPECT_EQ(delegate.launchedApps, QList<qint64>{2});
}

TEST_F(DiskUsageDetailedInfoPageTest, WithoutDelegateThePageShowsNoFiguresAndItsButtonDoesNothing) {
  DiskUsageDetailedInfoVC page;
  page.setStyleConfigurator(PlainDetailedInfoLooks::pageLook());
  // A write to the title would replace this text, so finding it unchanged shows that without a
  // delegate the title is not set.
  page.actionButton()->setTitle(QStringLiteral("Placeholder"));
  page.setCategoryType(DiskUsageCategoryType::duplicateFiles);
  EXPECT_EQ(page.actionButton()->title(), "Placeholder");
  EXPECT_TRUE(shownRows(page).empty());
  EXPECT_EQ(page.totalSizeLabel()->stringValue(), "");
  page.view()->show();
  QTest::mouseClick(page.actionButton(), Qt::LeftButton);
  EXPECT_EQ(page.categoryNameLabel()->stringValue(), "Duplicate Files");
}

// Without a look the labels keep their texts; dot, title and rows still
// follow the figures, the rows unstyled.
TEST_F(DiskUsageDetailedInfoPageTest, WithoutLookOnlyDotTitleAndRowsFollow) {
  DiskUsageCategory::setCategoryColor(DiskUsageCategoryType::duplicateFiles, Qt::red);
  delegate.report(DiskUsageCategoryType::duplicateFiles, 4096, 3);
  DiskUsageDetailedInfoVC page;
  page.setDelegate(&delegate);
  page.setCategoryType(DiskUsageCategoryType::duplicateFiles);
  EXPECT_EQ(page.categoryNameLabel()->stringValue(), "");
  EXPECT_EQ(page.totalSizeLabel()->stringValue(), "");
  // The title depends on the delegate, which has no product installed here, so it starts with
  // "Get" even without a look.
  EXPECT_EQ(page.actionButton()->title(), "Get Quillon");
  EXPECT_EQ(page.coloredMarker()->backgroundColor(), QColor(Qt::red));
  // Both rows are built for the record, but their labels stay blank without a row style.
  EXPECT_EQ(shownRows(page), (std::vector<Row>{{"", ""}, {"", ""}}));
}

TEST_F(DiskUsageDetailedInfoPageTest, DotTakesTheColourTableAtEachRefresh) {
  StyledPage styled(delegate, DiskUsageCategoryType::largeAndOldFiles);
  EXPECT_EQ(styled.page.coloredMarker()->backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(styled.page.coloredMarker()->cornerRadius(), 10);
  DiskUsageCategory::setCategoryColor(DiskUsageCategoryType::largeAndOldFiles, Qt::green);
  styled.page.updateInfo();
  EXPECT_EQ(styled.page.coloredMarker()->backgroundColor(), QColor(Qt::green));
}

TEST_F(DiskUsageDetailedInfoPageTest, LookStylesSeparatorButtonAndRows) {
  delegate.reportJunk(1, 2, 3);
  StyledPage styled(delegate, DiskUsageCategoryType::junkFiles);
  const DiskUsageDetailedInfoVC::UIConfigurator& look = *styled.page.styleConfigurator();
  EXPECT_EQ(styled.page.separatorView()->backgroundColor(), QColor(Qt::gray));
  EXPECT_EQ(styled.page.actionButton()->image().cacheKey(), look.actionBtnImageSet.image.cacheKey());
  QWidget* firstRow = styled.page.infoStackViewContainer()->layout()->itemAt(0)->widget();
  // The cast gives null for another widget type, and the ASSERT then stops the test before the row
  // is used.
  auto* rowView = qobject_cast<ColoredView*>(firstRow);
  ASSERT_NE(rowView, nullptr);
  EXPECT_EQ(rowView->backgroundColor(), QColor(Qt::darkGray));
  EXPECT_EQ(rowView->cornerRadius(), 5);

  // Taking the look away changes nothing.
  styled.page.setStyleConfigurator(std::nullopt);
  EXPECT_EQ(styled.page.separatorView()->backgroundColor(), QColor(Qt::gray));
  // 1 + 2 + 3 = 6 bytes: the total written under the earlier look stays.
  EXPECT_EQ(styled.page.totalSizeLabel()->stringValue(), "6 bytes");
}

}  // namespace
