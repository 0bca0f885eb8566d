/*
 * Checks the imitation of the system's privacy list: nine fixed rows with icon and name, of which
 * Full Disk Access stays selected whatever is clicked or scrolled. The tests send real mouse and
 * wheel events to the table, then compare the selection flags, text colours, painted pixels and
 * scroll position. The last test takes a single cell and shows that it stays blank until it has a
 * type.
 */
#include "accessview/GAImageView.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GASectionCellView.h"
#include "accessview/GASectionListScrollView.h"
#include "accessview/GASectionRowView.h"
#include "accessview/GASectionsTable.h"
#include "accessview/GAStyles.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"

#include <gtest/gtest.h>
#include <QScrollBar>
#include <QTest>

namespace {

// Reads the colour of the first format range. A name without formats gives an invalid colour,
// which does not match a valid style colour.
QColor sectionNameColor(const GASectionCellView& cell) {
  const AttributedString& name = cell.nameLabel()->attributedStringValue();
  return name.formats.isEmpty() ? QColor() : name.formats.first().format.foreground().color();
}

TEST(GASectionsTable, ShowsTheNineSectionsInOrderWithTheirIcons) {
  GASectionsTable table;
  // 189 is nine rows of 21, so the whole list fits without scrolling.
  table.resize(130, 189);
  table.show();
  // Full Disk Access and Files and Folders share one icon on purpose; the name is what tells them
  // apart.
  const std::vector<std::pair<QString, QString>> expected = {
      {"Microphone", "pref_ga_sections_microphone"},
      {"Speech Recognition", "pref_ga_sections_speech_recognition"},
      {"Accessibility", "pref_ga_sections_accessibility"},
      {"Input Monitoring", "pref_ga_sections_input_monitoring"},
      {"Full Disk Access", "pref_ga_sections_input_folder"},
      {"Files and Folders", "pref_ga_sections_input_folder"},
      {"Screen Recording", "pref_ga_sections_screen_recording"},
      {"Media & Apple Music", "pref_ga_sections_media_and_music"},
      {"HomeKit", "pref_ga_sections_home"},
  };
  // Has to stop the test when it fails, because the loop uses the table's row number as an index
  // into expected.
  ASSERT_EQ(table.numberOfRows(), static_cast<int>(expected.size()));
  for (int row = 0; row < table.numberOfRows(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(table.heightOfRow(row), 21);
    EXPECT_EQ(table.rowView(row)->geometry(), QRect(0, 21 * row, 130, 21));
    EXPECT_EQ(table.rowView(row)->objectName(), GASectionRowView::identifier());
    GASectionCellView* cell = table.cellView(row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->objectName(), table.sectionCellViewCellIdentifier());
    EXPECT_EQ(cell->nameLabel()->stringValue(), expected[row].first);
    EXPECT_EQ(cell->iconImageView()->image().cacheKey(), GAPackageImages::image(expected[row].second).cacheKey());
  }
  // One before the first row and one past the last: both give no view instead of reaching outside
  // the list.
  EXPECT_EQ(table.viewForRow(-1), nullptr);
  EXPECT_EQ(table.viewForRow(9), nullptr);
}

TEST(GASectionsTable, FullDiskAccessStaysTheOnlySelectedRowWhateverIsPressed) {
  GASectionsTable table;
  table.resize(130, 189);
  table.show();
  // Row 4, the selected one, is among those clicked, so a click must not switch it off either. All
  // rows are checked after each click, which also catches a second row becoming selected.
  for (int row : {0, 3, 5, 8, 4, 2}) {
    SCOPED_TRACE(row);
    QTest::mouseClick(table.rowView(row), Qt::LeftButton);
    EXPECT_EQ(table.selectedRow(), 4);
    for (int other = 0; other < table.numberOfRows(); ++other) {
      EXPECT_EQ(table.rowView(other)->isSelected(), other == 4) << other;
      EXPECT_EQ(table.cellView(other)->isSelected(), other == 4) << other;
      // The text colour has to follow the selection, since the flags alone would not show a cell
      // that was not redrawn with its new colours.
      EXPECT_EQ(sectionNameColor(*table.cellView(other)),
                other == 4 ? GAStyles::selectedSectionTextColor() : GAStyles::secondaryTextColor())
          << other;
    }
  }
}

TEST(GASectionsTable, TheSelectedRowIsFilledWithTheSelectionColourAndOthersAreNot) {
  GASectionsTable table;
  table.resize(130, 189);
  table.show();
  const QImage picture = table.grab().toImage();
  // A corner of each row, away from icon and name.
  EXPECT_EQ(picture.pixelColor(126, 4 * 21 + 10).rgb(), GAStyles::sectionSelectionColor().rgb());
  // The rows directly above and below the selected one, sampled at half height: y = 73 and y =
  // 115, against y = 94 for row 4. They show that the selection colour stays within its row.
  EXPECT_EQ(picture.pixelColor(126, 3 * 21 + 10).rgb(), GAStyles::sectionsBackgroundColor().rgb());
  EXPECT_EQ(picture.pixelColor(126, 5 * 21 + 10).rgb(), GAStyles::sectionsBackgroundColor().rgb());
}

TEST(GASectionsTable, WheelOverTheListScrollsNothing) {
  GASectionsTable table;
  table.resize(130, 80);  // shorter than its rows, so there is something to scroll
  table.show();
  const int before = table.scrollView()->verticalScrollBar()->value();
  // Without room to scroll, the position would stay the same anyway and the last check would prove
  // nothing.
  ASSERT_GT(table.scrollView()->verticalScrollBar()->maximum(), 0);
  QWidget* viewport = table.scrollView()->viewport();
  // An angle of -240 is two notches towards the end of the list, the direction in which there is
  // room to move.
  QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Sent to the viewport, since that is the widget under the pointer when a scroll area gets wheel
  // events. sendEvent returns after the event has been handled, so the position can be read at
  // once.
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_EQ(table.scrollView()->verticalScrollBar()->value(), before);
}

TEST(GASectionCellView, ACellWithoutATypeShowsNeitherIconNorName) {
  GASectionCellView cell;
  cell.update();
  EXPECT_TRUE(cell.nameLabel()->isHidden());
  EXPECT_TRUE(cell.iconImageView()->isHidden());
  cell.setType(GASectionsTableType::homeKit);
  // Called again after setType so that the label reflects the new type before it is checked.
  cell.update();
  EXPECT_FALSE(cell.nameLabel()->isHidden());
  EXPECT_EQ(cell.nameLabel()->stringValue(), "HomeKit");
}

}  // namespace
