/*
 * Checks the geometry and the painting of padded button cells, a separator and a section view. The
 * cells are asked for the frames they answer, with and without an active painter. The two views
 * are rendered into a transparent image, whose pixels then show what was drawn and what was left
 * alone.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "uikit/CustomSectionView.h"
#include "uikit/CustomSeparator.h"
#include "uikit/ZVPreferencesCheckboxButtonCell.h"
#include "uikit/ZVPreferencesCheckboxButtonP8605Cell.h"

namespace {

TEST(PaddedCells, TitleFrameMovesByTheTextPaddingsWhetherOrNotItDraws) {
  struct Case {
    const char* cell;
    // Held by value as this one type, so the paddings of the preference cells have to travel in
    // its data; methods overridden in a derived class would be lost in the copy.
    ZVButtonCellWithPaddingLocal padded;
    QPointF moved;
  };
  const Case cases[] = {
      {"plain", ZVButtonCellWithPaddingLocal(), {0, 0}},
      {"preferences", ZVPreferencesCheckboxButtonCell(), {14, -0.5}},
      {"narrow preferences", ZVPreferencesCheckboxButtonP8605Cell(), {8, -0.5}},
  };
  const QRectF frame(3, 4, 120, 18);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painting(&image);
    EXPECT_EQ(c.padded.drawTitle(painting, {QStringLiteral("Title"), {}}, QFont(), frame), frame.translated(c.moved));
    painting.end();
    QPainter idle;  // not painting: nothing is drawn, the frame is still answered
    EXPECT_EQ(c.padded.drawTitle(idle, {QStringLiteral("Title"), {}}, QFont(), frame), frame.translated(c.moved));
    EXPECT_EQ(c.padded.imageFrame(frame), frame);
  }
  // Image paddings shift the image frame alone: left 2 and top -1 turn (3, 4) into (5, 3), and the
  // title frame stays.
  ZVButtonCellWithPaddingLocal image;
  image.setImagePaddingLeft(2);
  image.setImagePaddingTop(-1);
  EXPECT_EQ(image.imageFrame(frame), QRectF(5, 3, 120, 18));
  EXPECT_EQ(image.titleFrame(frame), frame);
}

// Draws the view without its window background, so pixels it does not paint itself keep an alpha
// of 0.
QImage renderedSection(QWidget& view) {
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(PaddedCells, SeparatorWithABodyDrawsOnlyTheBody) {
  CustomSeparator separator;
  separator.resize(40, 4);
  separator.setBackgroundColor(QColor(Qt::red));
  EXPECT_EQ(renderedSection(separator).pixelColor(20, 2), QColor(Qt::red));

  std::vector<QRect> dirty;
  // This body records its rectangle but paints nothing. A pixel that was red before must now be
  // transparent, which shows that the body replaces the background.
  separator.setCustomDrawBody([&](QPainter&, const QRect& rect) { dirty.push_back(rect); });
  EXPECT_EQ(renderedSection(separator).pixelColor(20, 2).alpha(), 0);
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0], QRect(0, 0, 40, 4));
}

TEST(PaddedCells, SectionViewWithoutBorderFillsItsWholeBounds) {
  CustomSectionView section;
  section.resize(60, 30);
  section.setCornerRadius(0);
  section.setBackgroundColor(Qt::green);
  section.setBorderColor(Qt::red);
  section.setBorderWidth(0);
  const QImage image = renderedSection(section);
  // Takes the four outermost pixels as well as the middle, because a rounded corner or space kept
  // for a border would show there first.
  for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 29), QPoint(59, 29), QPoint(30, 15)}) {
    EXPECT_EQ(image.pixelColor(corner), QColor(Qt::green)) << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(section.fillRect(), QRectF(0, 0, 60, 30));
}

}  // namespace
