/*
 * Drives a disk usage tile with simulated mouse events inside a shown window and checks what it
 * displays, draws and asks of its delegate. The fixture puts one tile for the applications
 * category into an active window; a recording delegate collects the calls as (name, raw category)
 * pairs. A click on the size clears it in the shared record and asks for a rescan, while a click
 * elsewhere on the tile asks for the category's page. Tests outside the fixture cover a lone view,
 * a tile without a look and the order of destruction.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/StyledLineLabel.h"
#include "promo/DiskUsageCategoryDelegate.h"
#include "promo/DiskUsageCategoryVC.h"
#include "uikit/ClickableHoverableTextfield.h"
#include "uikit/ColoredView.h"
#include "uikit/WidgetTestSupport.h"

namespace category_tiles_test {

using Calls = std::vector<std::pair<std::string, qint64>>;

// The panel's side: what the tiles asked for, in order.
class RecordingPanel : public DiskUsageCategoryDelegate {
 public:
  void rescanCategory(qint64 category) override { calls.emplace_back("rescan", category); }
  void showView(qint64 category) override { calls.emplace_back("show", category); }
  // Returns the calls so far and empties the list in one step, so each check sees just what
  // happened since the one before.
  Calls take() { return std::exchange(calls, {}); }
  Calls calls;
};

const QColor kNameColour(10, 20, 30);
const QColor kSizeColour(40, 50, 60);
const QColor kSizeHoverColour(70, 80, 90);
const QColor kNormalFill(200, 0, 0);
const QColor kHoverFill(0, 200, 0);
const QColor kClickFill(0, 0, 200);

std::shared_ptr<MarkupTextStyler> colouredStyle(const QColor& colour) {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->setForegroundColor(colour, QString());
  return styler;
}

DiskUsageCategoryView::UIConfigurator filled(const QColor& colour) { return {colour, 0, std::nullopt}; }

DiskUsageCategoryVC::UIConfigurator tileLook() {
  // The fills and text colours all differ, so a colour read back tells which state or style is in
  // force. No disclosure pictures are set, which a later test relies on.
  DiskUsageCategoryVC::UIConfigurator look;
  look.normalStateConf = filled(kNormalFill);
  look.hoverStateConf = filled(kHoverFill);
  look.clickStateConf = filled(kClickFill);
  look.cornerRadius = 6;
  look.nameLabelStyle = colouredStyle(kNameColour);
  look.sizeLabelMainStyle = colouredStyle(kSizeColour);
  look.sizeLabelHoverStyle = colouredStyle(kSizeHoverColour);
  return look;
}

// The colour of a label's first styled run; none for plain text.
std::optional<QColor> textColour(const AttributedString& value) {
  if (value.formats.isEmpty()) return std::nullopt;
  return value.formats.first().format.foreground().color();
}

// One tile of the applications category in an active window, styled and
// answering to a recording panel.
struct TileFixture : ::testing::Test {
  // Members are destroyed in reverse order: the tile goes before the panel it points to and before
  // the window that owns its view.
  ShownWindow window{QSize(400, 200)};
  RecordingPanel panel;
  DiskUsageCategoryVC tile;
  std::shared_ptr<DiskUsageCategoryInfo> item =
      std::make_shared<DiskUsageCategoryInfo>(DiskUsageCategoryType::applications);
  DiskUsageCategoryVC::UIConfigurator look = tileLook();

  void SetUp() override {
    // The colour table is shared by all tests in the process, so it is emptied here as well as
    // afterwards.
    DiskUsageCategory::setCategoryColors({});
    window.activate();
    // Parks the pointer outside the tile, which covers x 10 to 250 and y 10 to 74, so no test
    // starts in the hover state.
    movePointer(*window, QPoint(395, 195));
    tile.view()->setParent(window.get());
    tile.view()->setGeometry(10, 10, 240, 64);
    tile.setItem(item);
    tile.setDelegate(&panel);
    tile.setStyleConfigurator(look);
    tile.view()->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { DiskUsageCategory::setCategoryColors({}); }

  ClickableHoverableTextfield& sizeLabel() { return *tile.sizeLabel(); }
  QString sizeText() { return sizeLabel().stringValue(); }
  // A point of the window inside the size label.
  QPoint overSizeLabel() { return sizeLabel().mapTo(window.get(), QPoint(2, 2)); }
  // Half-way across and 3 pixels below the top edge, which is (120, 3) in tile coordinates: a spot
  // where the tile itself, not a label or button, receives the pointer.
  QPoint overTileBackground() { return tile.view()->mapTo(window.get(), QPoint(tile.view()->width() / 2, 3)); }
  void clickSizeLabel() { QTest::mouseClick(&sizeLabel(), Qt::LeftButton, {}, QPoint(2, 2)); }
  // Samples half-way across but 3 pixels above the bottom edge, at (120, 61) for this tile, where
  // the fill shows.
  QColor colourAtTileCentre() {
    return rendered(*tile.view()).pixelColor(tile.view()->width() / 2, tile.view()->height() - 3);
  }
};

TEST_F(TileFixture, TheSizeLabelShowsTheFormattedSizeOrWaitsWithThePlaceholder) {
  // The first two cases sit on either side of the switch of units: 999 prints as bytes, while 1000
  // is already divided by 1024, giving 0.977, shown as 0.98. The case without a size comes last,
  // so resetSize() has a shown size to clear.
  const std::tuple<std::optional<qint64>, const char*, bool> cases[] = {
      {999, "999 bytes", true}, {1000, "0.98 KB", true}, {10'240, "10.0 KB", true}, {std::nullopt, "...", false}};
  for (const auto& [size, text, clickable] : cases) {
    SCOPED_TRACE(text);
    if (size) {
      tile.updateSizeWithNewSize(*size);
    } else {
      tile.resetSize();
    }
    EXPECT_EQ(item->size(), size);
    EXPECT_EQ(sizeText(), text);
    EXPECT_EQ(textColour(sizeLabel().attributedStringValue()), kSizeColour);
    EXPECT_EQ(sizeLabel().disabled(), !clickable);
    EXPECT_EQ(sizeLabel().trackingEnabled(), clickable);
  }
  // The panel may change the shared record itself and then refresh the label.
  item->setSize(1'073'741'824);
  tile.updateSizeLabel();
  EXPECT_EQ(sizeText(), "1.00 GB");
  tile.setItem(std::make_shared<DiskUsageCategoryInfo>(DiskUsageCategoryType::junkFiles));
  EXPECT_EQ(sizeText(), "...") << "a new record without a size waits";
  EXPECT_TRUE(sizeLabel().disabled());
}

TEST_F(TileFixture, ASizeClickWaitsAgainAndAsksForOneNewSearch) {
  tile.updateSizeWithNewSize(4096);
  clickSizeLabel();
  EXPECT_EQ(panel.take(), (Calls{{"rescan", 2}}));
  EXPECT_EQ(item->size(), std::nullopt);
  EXPECT_EQ(sizeText(), "...");
  EXPECT_TRUE(sizeLabel().disabled());
  clickSizeLabel();
  EXPECT_TRUE(panel.take().empty()) << "the placeholder takes no clicks";
  tile.updateSizeWithNewSize(8192);
  clickSizeLabel();
  EXPECT_EQ(panel.take(), (Calls{{"rescan", 2}}));
}

TEST_F(TileFixture, ThePlaceholderKeepsTheHoverStyleOnlyUntilThePointerLeaves) {
  tile.updateSizeWithNewSize(999);
  movePointer(*window, overSizeLabel());
  EXPECT_EQ(textColour(sizeLabel().attributedStringValue()), kSizeHoverColour);
  clickSizeLabel();
  EXPECT_EQ(sizeText(), "...");
  EXPECT_EQ(textColour(sizeLabel().attributedStringValue()), kSizeHoverColour) << "the pointer is still over it";
  movePointer(*window, QPoint(395, 195));
  EXPECT_EQ(textColour(sizeLabel().attributedStringValue()), kSizeColour);
  // The label takes no pointer tracking while it waits, so coming back neither marks it hovered
  // nor brings the hover style back.
  movePointer(*window, overSizeLabel());
  EXPECT_FALSE(sizeLabel().hovered());
  EXPECT_EQ(textColour(sizeLabel().attributedStringValue()), kSizeColour);
}

// The button lies on the tile, yet a click on it must give one "show" and not a second one from
// the tile beneath, so the two clicks per category record exactly two calls.
TEST_F(TileFixture, ClicksOnTheTileOrItsDisclosureButtonAskForTheCategorysPage) {
  for (const DiskUsageCategoryType type : DiskUsageCategory::allCases()) {
    const qint64 raw = DiskUsageCategory::rawValue(type);
    SCOPED_TRACE(raw);
    tile.setItem(std::make_shared<DiskUsageCategoryInfo>(type));
    QTest::mouseClick(tile.view(), Qt::LeftButton, {}, QPoint(120, 3));
    QTest::mouseClick(tile.disclosureButton(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(panel.take(), (Calls{{"show", raw}, {"show", raw}}));
  }
  // A press on the tile released anywhere is a click.
  QTest::mousePress(tile.view(), Qt::LeftButton, {}, QPoint(120, 3));
  // The point is outside both the 240 by 64 tile and the window. The loop left the tile on the
  // last category, largeAndOldFiles, whose raw value is 3.
  QTest::mouseRelease(tile.view(), Qt::LeftButton, {}, QPoint(500, 300));
  EXPECT_EQ(panel.take(), (Calls{{"show", 3}}));
  EXPECT_FALSE(tile.view()->isMouseDown());
}

TEST_F(TileFixture, WithoutAPanelOrACategoryClicksChangeOnlyTheTile) {
  tile.updateSizeWithNewSize(999);
  tile.setDelegate(nullptr);
  // Clearing the size must not depend on having a panel: the record goes back to no size though
  // nobody is asked to rescan.
  clickSizeLabel();
  QTest::mouseClick(tile.view(), Qt::LeftButton, {}, QPoint(120, 3));
  EXPECT_EQ(sizeText(), "...") << "the size still waits";
  // The panel is back for the rest, so an empty call list at the end shows that the missing
  // category or record stopped the calls.
  tile.setDelegate(&panel);
  item->setType(std::nullopt);
  tile.updateSizeWithNewSize(999);
  clickSizeLabel();
  tile.disclosureButtonPressed();
  tile.setItem(nullptr);
  tile.categoryViewPressed();
  tile.updateSizeWithNewSize(5);
  EXPECT_EQ(sizeText(), "...") << "no record, no size";
  EXPECT_TRUE(panel.take().empty());
}

TEST_F(TileFixture, TheDrawnLookIsClickBeforeHoverBeforeNormal) {
  struct Case {
    bool hover;
    bool press;
    QColor fill;
  };
  const Case cases[] = {{false, false, kNormalFill}, {true, false, kHoverFill}, {false, true, kClickFill}, {true, true, kClickFill}};
  for (const Case& step : cases) {
    SCOPED_TRACE(std::to_string(step.hover) + std::to_string(step.press));
    movePointer(*window, step.hover ? overTileBackground() : QPoint(395, 195));
    if (step.press) QTest::mousePress(tile.view(), Qt::LeftButton, {}, QPoint(120, 3));
    EXPECT_EQ(tile.view()->currentStateConfigurator()->backgroundColor, step.fill);
    EXPECT_EQ(colourAtTileCentre(), step.fill);
    // Releasing ends the pressed state before the next case and also counts as a click, so the
    // recorded "show" is thrown away.
    if (step.press) QTest::mouseRelease(tile.view(), Qt::LeftButton, {}, QPoint(120, 3));
    panel.take();
  }
}

TEST_F(TileFixture, InAnInactiveWindowThePointerAndPressesLeaveTheLookNormal) {
  movePointer(*window, overTileBackground());
  ASSERT_TRUE(tile.view()->isMouseOver());
  const auto other = activateOtherWindow();
  EXPECT_FALSE(tile.view()->isMouseOver()) << "losing the active window ends the hover";
  // The pointer must leave and come in again, so that the tile gets a fresh enter while its window
  // is inactive.
  movePointer(*window, QPoint(395, 195));
  movePointer(*window, overTileBackground());
  QTest::mousePress(tile.view(), Qt::LeftButton, {}, QPoint(120, 3));
  EXPECT_EQ(tile.view()->currentStateConfigurator()->backgroundColor, kNormalFill);
  QTest::mouseRelease(tile.view(), Qt::LeftButton, {}, QPoint(120, 3));
  EXPECT_TRUE(panel.take().empty());
}

TEST(DiskUsageCategoryView, BeforeTrackingIsOnItAlwaysDrawsTheNormalLook) {
  ShownWindow window{QSize(200, 100)};
  window.activate();
  auto* view = new DiskUsageCategoryView(window.get());
  view->setGeometry(0, 0, 100, 50);
  view->setNormalStateConfigurator(filled(kNormalFill));
  view->setClickStateConfigurator(filled(kClickFill));
  view->show();
  view->awakeFromNib();
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(50, 25));
  // The press does register, so the normal look below comes from tracking being off and not from a
  // lost event.
  ASSERT_TRUE(view->isMouseDown());
  EXPECT_EQ(view->currentStateConfigurator()->backgroundColor, kNormalFill);
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(50, 25));
  EXPECT_EQ(view->cornerRadius(), 4);
  view->setNormalStateConfigurator(std::nullopt);
  EXPECT_EQ(rendered(*view).pixelColor(50, 25).alpha(), 0) << "no look draws nothing";
}

TEST_F(TileFixture, TheDotTakesTheCategoryColourAtEachRefreshAndIsRound) {
  const ColoredView& dot = *tile.coloredMarker();
  EXPECT_EQ(dot.backgroundColor(), QColor(Qt::transparent)) << "no colour yet: a clear dot";
  DiskUsageCategory::setCategoryColor(DiskUsageCategoryType::applications, Qt::magenta);
  EXPECT_EQ(dot.backgroundColor(), QColor(Qt::transparent)) << "shown at the next refresh";
  // The table does not notify the tile; a size update makes the dot read it again.
  tile.updateSizeWithNewSize(1);
  EXPECT_EQ(dot.backgroundColor(), QColor(Qt::magenta));
  const QPainterPath path = dot.drawingPath();
  EXPECT_TRUE(path.contains(QPointF(dot.width() / 2.0, dot.height() / 2.0)));
  // (0.5, 0.5) is the middle of the top left pixel, which a square path would contain.
  EXPECT_FALSE(path.contains(QPointF(0.5, 0.5))) << "the corners are cut away";
}

TEST_F(TileFixture, TheNameIsStyledWithItsAmpersandOrPlainWithoutALook) {
  tile.setItem(std::make_shared<DiskUsageCategoryInfo>(DiskUsageCategoryType::largeAndOldFiles));
  EXPECT_EQ(tile.categoryNameLabel()->stringValue(), "Large & Old Files");
  EXPECT_EQ(textColour(tile.categoryNameLabel()->attributedStringValue()), kNameColour);

  DiskUsageCategoryVC plain;
  plain.setItem(std::make_shared<DiskUsageCategoryInfo>(DiskUsageCategoryType::duplicateFiles));
  EXPECT_EQ(plain.categoryNameLabel()->attributedStringValue(), (AttributedString{"Duplicate Files", {}}));
}

TEST(DiskUsageCategoryVC, WithoutALookTheSizeTextStaysAndOnlyItsFlagsChange) {
  DiskUsageCategoryVC tile;
  tile.setItem(std::make_shared<DiskUsageCategoryInfo>(DiskUsageCategoryType::junkFiles));
  // A text the tile would not produce, so a rewrite would show. Without a size style the update
  // leaves the text alone, yet the label still becomes clickable.
  tile.sizeLabel()->setStringValue(QStringLiteral("earlier"));
  tile.updateSizeWithNewSize(999);
  EXPECT_EQ(tile.sizeLabel()->stringValue(), "earlier");
  EXPECT_FALSE(tile.sizeLabel()->disabled());
  tile.setStyleConfigurator(std::nullopt);
  EXPECT_EQ(tile.view()->cornerRadius(), 4);
  EXPECT_FALSE(tile.view()->normalStateConfigurator());
}

TEST_F(TileFixture, ALookAppliesToTheViewTheSizeLabelAndTheDisclosureButton) {
  const DiskUsageCategoryView& view = *tile.view();
  EXPECT_EQ(view.cornerRadius(), 6);
  EXPECT_EQ(view.hoverStateConfigurator()->backgroundColor, kHoverFill);
  EXPECT_EQ(view.clickStateConfigurator()->backgroundColor, kClickFill);
  EXPECT_EQ(sizeLabel().mainStyle(), look.sizeLabelMainStyle);
  EXPECT_EQ(sizeLabel().hoveredStyle(), look.sizeLabelHoverStyle);
  EXPECT_TRUE(tile.disclosureButton()->image().isNull());
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  look.disclosureButtonImgSet = {QIcon(picture), QIcon(), QIcon()};
  tile.setStyleConfigurator(look);
  EXPECT_FALSE(tile.disclosureButton()->image().isNull());
  tile.setStyleConfigurator(std::nullopt);
  EXPECT_EQ(view.cornerRadius(), 6) << "no look leaves the current one";
  EXPECT_FALSE(tile.disclosureButton()->image().isNull());
}

TEST(DiskUsageCategoryVC, EitherTheTileOrItsPlacedViewMayGoFirst) {
  ShownWindow window{QSize(300, 100)};
  window.activate();
  RecordingPanel panel;
  auto tile = std::make_unique<DiskUsageCategoryVC>();
  tile->setItem(std::make_shared<DiskUsageCategoryInfo>(DiskUsageCategoryType::junkFiles));
  tile->setDelegate(&panel);
  QPointer<DiskUsageCategoryView> view = tile->view();
  view->setParent(window.get());
  view->setGeometry(0, 0, 200, 60);
  view->show();
  tile.reset();
  ASSERT_TRUE(view) << "the container owns a placed view";
  // The view outlives the tile, so its click must no longer reach the tile's handler.
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, 3));
  EXPECT_TRUE(panel.take().empty());

  DiskUsageCategoryVC survivor;
  survivor.view()->setParent(window.get());
  // Here the view goes first. view() must then be null, and later updates must skip the view
  // instead of touching the deleted one.
  delete survivor.view();
  EXPECT_EQ(survivor.view(), nullptr);
  survivor.updateSizeWithNewSize(1);
  survivor.setStyleConfigurator(tileLook());

  QPointer<DiskUsageCategoryView> unplaced;
  {
    DiskUsageCategoryVC shortLived;
    // Never given a parent, so no widget owns the view and the tile has to delete it.
    unplaced = shortLived.view();
  }
  EXPECT_FALSE(unplaced) << "an unplaced view goes with its tile";
}

}  // namespace category_tiles_test
