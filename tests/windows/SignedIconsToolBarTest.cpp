/*
 * Drives a toolbar of tabs through its widgets and checks that selection, look and layout stay in
 * step. Items become tab controllers once the toolbar's view is loaded, and a configurator then
 * turns each tab's state into colours and measures. A click goes from the tab's view through its
 * controller to the toolbar, which stores the index and tells the delegate. The test configurator
 * gives each state a colour of its own, so comparing colours shows whether a look was refreshed
 * for the present flags. The tests vary the order of items, view, selection and configurator, and
 * a tab without a configurator takes no input.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "appstyle/StyledLineLabel.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/WidgetTestSupport.h"
#include "uikit/ZVEventAnnouncerView.h"
#include "windows/SignedIconsToolBarDelegate.h"
#include "windows/SignedIconsToolBarIconView.h"
#include "windows/SignedIconsToolBarItemStateConfigurator.h"
#include "windows/SignedIconsToolBarItemViewController.h"
#include "windows/SignedIconsToolBarViewController.h"

namespace {

using State = SignedIconsToolBarItem::State;

// Colours a title whole in the colour it was made for.
class ColouringGenerator : public AttributedStringGenerator {
 public:
  explicit ColouringGenerator(QColor colour) : colour_(colour) {}
  AttributedString convert(const QString& text) const override {
    QTextCharFormat format;
    format.setForeground(colour_);
    // One range covers the whole text from 0 to its length, so the first format speaks for the
    // entire title. titleColourOf() relies on that.
    return {text, {QTextLayout::FormatRange{0, static_cast<int>(text.size()), format}}};
  }
  // convert() takes the text literally, so there is nothing to escape.
  QString escape(const QString& text) const override { return text; }

 private:
  QColor colour_;
};

// A distinct colour for each state (the four flags as the low bits of red),
// a different one per requirement, so the look tells which state it is for.
QColor stateColour(const State& state, int green) {
  // Red runs from 100 with no flag to 100 + 15 * 10 = 250 with all four, which stays within a
  // colour channel. Selected and hovered together give bits 5 and red 150.
  const int bits = (state.isSelected ? 1 : 0) | (state.isInKeyWindow ? 2 : 0) | (state.isHovered ? 4 : 0) |
                   (state.isPressed ? 8 : 0);
  return QColor(100 + bits * 10, green, 200);
}

// The greens 10, 20 and 30 keep title, icon and background apart, so a colour used for the wrong
// part does not pass unnoticed.
class StateColourConfigurator : public SignedIconsToolBarItemStateConfigurator {
 public:
  QColor titleColor(const State& state) const override { return stateColour(state, 10); }
  QColor iconColor(const State& state) const override { return stateColour(state, 20); }
  QColor backgroundColor(const State& state) const override { return stateColour(state, 30); }
  // Left, top, right and bottom all differ, so a mixed-up side shows. The left and right values
  // return in the width sum of the fitting test.
  QMarginsF itemInsets() const override { return QMarginsF(11, 5, 13, 7); }
  QSizeF iconFrameSize() const override { return QSizeF(20, 18); }
  double iconTitleOffset() const override { return 6; }
  double cornerRadius() const override { return 9; }
  // Passes the colour on unchanged, so the format of the finished title reveals which colour the
  // tab asked for.
  std::shared_ptr<const AttributedStringGenerator> titleStyle(const QColor& textColor) const override {
    return std::make_shared<ColouringGenerator>(textColor);
  }
};

class RecordingToolBarDelegate : public SignedIconsToolBarDelegate {
 public:
  void toolBarDidSelectItemAt(SignedIconsToolBarViewController&, std::optional<int> index) override {
    reports.push_back(index);
  }
  // Hands over the reports and leaves the list empty, so each check sees only what came since the
  // last one. An empty list means no report, while a nullopt entry is a report that the selection
  // was cleared.
  std::vector<std::optional<int>> take() { return std::exchange(reports, {}); }
  std::vector<std::optional<int>> reports;
};

// A plain square image of one colour; a template image when `isTemplate`.
QIcon squareIcon(QColor colour, bool isTemplate) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  QIcon icon(pixmap);
  // The mask flag is Qt's mark for an image that serves as a shape to be coloured. The tinting
  // test turns on it.
  icon.setIsMask(isTemplate);
  return icon;
}

std::vector<SignedIconsToolBarItem> threeItems() {
  return {{squareIcon(Qt::black, true), QStringLiteral("General")},
          {squareIcon(Qt::black, true), QStringLiteral("Disk Access")},
          {squareIcon(Qt::black, true), QStringLiteral("Third")}};
}

// A title without formats gives an invalid colour, which equals none of the configurator's
// colours.
QColor titleColourOf(SignedIconsToolBarItemViewController& tab) {
  const AttributedString& title = tab.titleLabel()->attributedStringValue();
  return title.formats.isEmpty() ? QColor() : title.formats.first().format.foreground().color();
}

struct ToolBarFixture : ::testing::Test {
  SignedIconsToolBarViewController toolBar;
  RecordingToolBarDelegate delegate;
  // Shared with the toolbar and kept here, so that a test works out the expected look with the
  // same object.
  std::shared_ptr<StateColourConfigurator> configurator = std::make_shared<StateColourConfigurator>();

  // Loaded, with three configured tabs and the delegate attached.
  void loadConfigured() {
    // The delegate comes first, so a report made while the tabs are built would be recorded too.
    // The configurator comes last and has to reach tabs that already exist.
    toolBar.setDelegate(&delegate);
    toolBar.setItems(threeItems());
    toolBar.view();
    toolBar.setItemConfigurator(configurator);
  }
  // at() throws for an index without a tab, which fails the test instead of reading past the list.
  SignedIconsToolBarItemViewController& tab(size_t index) { return *toolBar.controllers().at(index); }
  // Returns the selected flags in tab order and checks each background against the tab's full
  // state on the way. The toolbar needs its configurator first, as after loadConfigured(), because
  // tabs have no background without one.
  std::vector<bool> selectedLooks() {
    std::vector<bool> looks;
    for (const auto& each : toolBar.controllers()) {
      const bool flag = each->state().isSelected;
      // The look must follow the flag, not only the flag change.
      EXPECT_EQ(each->view()->backgroundColor(), configurator->backgroundColor(each->state()));
      looks.push_back(flag);
    }
    return looks;
  }
};

TEST_F(ToolBarFixture, ItemsSetBeforeTheViewLoadsBuildTabsOnlyWhenItLoadsInListOrder) {
  toolBar.setItems(threeItems());
  EXPECT_FALSE(toolBar.isViewLoaded());
  EXPECT_TRUE(toolBar.controllers().empty());

  toolBar.view();
  ASSERT_EQ(toolBar.controllers().size(), 3u);
  const QStringList titles{"General", "Disk Access", "Third"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The identifier is the tab's index as decimal text. The click test shows what happens when it
    // cannot be read back as a number.
    EXPECT_EQ(tab(i).identifier(), QString::number(i));
    EXPECT_EQ(tab(i).item()->title, titles[i]);
    EXPECT_EQ(toolBar.stackLayout()->itemAt(i)->widget(), tab(i).view());
    // 112 is the least width before setMinItemWidth() is called. Tabs already built must take a
    // new value as well, as the next lines check.
    EXPECT_EQ(tab(i).view()->minimumWidth(), 112);
  }

  toolBar.setMinItemWidth(150);
  for (const auto& each : toolBar.controllers()) EXPECT_EQ(each->view()->minimumWidth(), 150);

  toolBar.setItems({threeItems().front()});
  EXPECT_EQ(toolBar.controllers().size(), 1u);
  // Counted apart from the controllers, since a widget left in the layout would still take up room
  // in the row.
  EXPECT_EQ(toolBar.stackLayout()->count(), 1) << "the old tabs leave the row";
}

TEST_F(ToolBarFixture, SelectionIsReportedOnlyWhenItChangesAndTheSelectedLookFollows) {
  loadConfigured();
  struct Step {
    std::optional<int> set;
    std::vector<std::optional<int>> reported;
    std::vector<bool> looks;
  };
  // The steps build on one another, because the toolbar keeps its selection: the second 1 is
  // silent only since the first one came before it. Reordering them changes the expected reports.
  const std::vector<Step> steps{
      {1, {1}, {false, true, false}},
      {1, {}, {false, true, false}},
      {0, {0}, {true, false, false}},
      {std::nullopt, {std::nullopt}, {false, false, false}},
      {std::nullopt, {}, {false, false, false}},
      {7, {7}, {false, false, false}},  // matches no tab: stored and reported
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    toolBar.setSelectedIndex(steps[i].set);
    EXPECT_EQ(delegate.take(), steps[i].reported);
    EXPECT_EQ(selectedLooks(), steps[i].looks);
    EXPECT_EQ(toolBar.selectedIndex(), steps[i].set);
  }
}

TEST_F(ToolBarFixture, ClicksSelectOtherTabsAndTheSelectedTabOrAnUnreadableIdentifierReportNothing) {
  ShownWindow window(QSize(600, 120));
  // Loads the view while there are still no items, so the tabs here are built by setting items on
  // a loaded view, the reverse of the loading test above.
  toolBar.view()->setParent(window.get());
  loadConfigured();
  toolBar.view()->setGeometry(0, 0, 600, 120);
  toolBar.view()->show();
  QCoreApplication::processEvents();

  placePointer(tab(2).view()->mapToGlobal(QPoint(5, 5)));
  QTest::mouseClick(tab(2).view(), Qt::LeftButton, {}, QPoint(5, 5));
  QCoreApplication::processEvents();
  EXPECT_EQ(delegate.take(), (std::vector<std::optional<int>>{2}));
  EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, false, true}));

  // The tab is asked directly from here on. Selecting the selected tab again must neither report
  // nor disturb its look, so the colour is remembered first.
  const QColor lookBefore = *tab(2).view()->backgroundColor();
  tab(2).shouldSelect(*tab(2).view());
  EXPECT_TRUE(delegate.take().empty());
  EXPECT_EQ(*tab(2).view()->backgroundColor(), lookBefore);

  // None of the three reads as a decimal number. The last would count as 1 if a hexadecimal prefix
  // were accepted. Without an index the selection stays at 2.
  for (const QString& identifier : {QString(), QStringLiteral("first"), QStringLiteral("0x1")}) {
    tab(0).setIdentifier(identifier);
    tab(0).shouldSelect(*tab(0).view());
    EXPECT_TRUE(delegate.take().empty()) << identifier.toStdString();
  }
  EXPECT_EQ(toolBar.selectedIndex(), 2);
}

TEST_F(ToolBarFixture, AConfiguratorSetAfterTheTabsGivesEachItsLook) {
  toolBar.setItems(threeItems());
  toolBar.view();
  // Selected before there is any look. The flag has to be kept, so that the configurator finds tab
  // 1 selected when it arrives; with no other flag set, that tab's red is 110 against 100 for its
  // neighbours.
  toolBar.setSelectedIndex(1);
  EXPECT_FALSE(tab(0).view()->backgroundColor()) << "no look without a configurator";
  EXPECT_FALSE(tab(0).imageView()->hasDrawingHandler());

  toolBar.setItemConfigurator(configurator);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    SignedIconsToolBarItemViewController& each = tab(i);
    EXPECT_EQ(each.configurator(), configurator);
    EXPECT_EQ(each.view()->backgroundColor(), configurator->backgroundColor(each.state()));
    EXPECT_EQ(each.view()->cornerRadius(), 9);
    EXPECT_EQ(titleColourOf(each), configurator->titleColor(each.state()));
    EXPECT_EQ(each.titleLabel()->stringValue(), each.item()->title);
    EXPECT_EQ(each.contentLayout()->contentsMargins(), QMargins(11, 5, 13, 7));
    EXPECT_EQ(each.contentLayout()->spacing(), 6);
    EXPECT_EQ(each.imageView()->size(), QSize(20, 18));
    EXPECT_TRUE(each.imageView()->hasDrawingHandler());
  }
  EXPECT_TRUE(tab(1).state().isSelected);
}

TEST_F(ToolBarFixture, ATabWithoutConfiguratorIgnoresHoverPressAndClick) {
  ShownWindow window(QSize(600, 120));
  // An active window gives the key window flag a cause too, so the empty state checked below shows
  // that this flag is held back along with hover and press.
  window.activate();
  toolBar.setDelegate(&delegate);
  toolBar.setItems(threeItems());
  toolBar.view()->setParent(window.get());
  toolBar.view()->setGeometry(0, 0, 600, 120);
  toolBar.view()->show();
  QCoreApplication::processEvents();

  QWidget* first = tab(0).view();
  placePointer(first->mapToGlobal(QPoint(5, 5)));
  movePointer(*first, QPoint(5, 5));
  QTest::mousePress(first, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(tab(0).state(), State{}) << "no flag reaches a tab without a look";
  QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(delegate.take().empty());
  EXPECT_FALSE(toolBar.selectedIndex());

  // Tab, window and pointer stay the same and only the configurator is new, so the different
  // reaction to the next press is due to it.
  toolBar.setItemConfigurator(configurator);
  QTest::mousePress(first, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(tab(0).state().isPressed);
  EXPECT_EQ(tab(0).view()->backgroundColor(), configurator->backgroundColor(tab(0).state()));
  QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(tab(0).state().isPressed);
  EXPECT_EQ(delegate.take(), (std::vector<std::optional<int>>{0}));
}

// Every combination of the four flags.
std::vector<State> allStates() {
  std::vector<State> states;
  // Each bit fills one field of the state, so the numbers 0 to 15 give 16 different states. For
  // example, 6 sets the second and third fields only.
  for (int bits = 0; bits < 16; ++bits) states.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0});
  return states;
}

TEST_F(ToolBarFixture, TemplateIconsAreTintedForTheStateWhenDrawnOtherIconsNever) {
  struct Case {
    const char* name;
    bool isTemplate;
  };
  for (const Case& kind : {Case{"template", true}, Case{"plain", false}}) {
    SCOPED_TRACE(kind.name);
    SignedIconsToolBarViewController bar;
    bar.setItems({{squareIcon(QColor(250, 0, 0), kind.isTemplate), QStringLiteral("Tab")}});
    bar.view();
    bar.setItemConfigurator(configurator);
    SignedIconsToolBarItemViewController& only = *bar.controllers().front();
    for (const State& state : allStates()) {
      // The state changes after the configurator was applied and the icon is drawn right away, so
      // a tint fixed at configuration time would fail.
      only.setState(state);
      const QImage drawn = rendered(*only.imageView());
      // With all four flags the tint also has red 250, but its green is 20 and its blue 200, so it
      // cannot be taken for the plain icon's colour.
      const QColor expected = kind.isTemplate ? configurator->iconColor(state) : QColor(250, 0, 0);
      // A 16 by 16 icon covers the middle of the 20 by 18 frame wherever it lies within it, so its
      // exact placement does not matter.
      EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), expected)
          << state.isSelected << state.isInKeyWindow << state.isHovered << state.isPressed;
    }
  }
}

// The toolbar in a window of `width`, laid out and shown.
struct FittingCase {
  const char* name;
  SignedIconsToolBarDistribution distribution;
  int width;
  // Whether the row is expected to switch to proportional shares.
  bool shares;
};

TEST(SignedIconsToolBarFitting, OnlyACentredRowSqueezedAgainstBothMarginsSharesAndNeverGoesBack) {
  const QString longTitle = QStringLiteral("A rather long title for one tab");
  const std::vector<FittingCase> cases{
      {"centre squeezed", SignedIconsToolBarDistribution::center, 300, true},
      {"centre with room", SignedIconsToolBarDistribution::center, 1200, false},
      {"fill squeezed", SignedIconsToolBarDistribution::fill, 300, false},
  };
  for (const FittingCase& each : cases) {
    SCOPED_TRACE(each.name);
    ShownWindow window(QSize(each.width, 100));
    SignedIconsToolBarViewController bar;
    bar.setDistribution(each.distribution);
    // The second title is twice the first, so the tabs need different widths and equal shares
    // would not pass.
    bar.setItems({{QIcon(), longTitle}, {QIcon(), longTitle + longTitle}});
    bar.view()->setParent(window.get());
    bar.setItemConfigurator(std::make_shared<StateColourConfigurator>());
    bar.view()->setGeometry(0, 0, each.width, 100);
    bar.view()->show();
    // Whether the row is squeezed depends on its laid-out width, so events run until it has one.
    processEventsUntil([&] { return bar.stackView()->width() > 0; });
    EXPECT_EQ(bar.isFillProportionally(), each.shares);
    if (!each.shares) continue;

    // The shares follow what each tab needs: its title, its side insets and 12.
    std::vector<int> needed;
    // 11 and 13 are the configurator's side insets and 12 is a fixed extra. A title 200 wide needs
    // 200 + 11 + 13 + 12 = 236, and that number itself is the stretch factor, so the row is
    // divided in the ratio of the needs.
    for (const auto& tab : bar.controllers()) needed.push_back(tab->titleLabel()->sizeHint().width() + 11 + 13 + 12);
    EXPECT_EQ(bar.stackLayout()->stretch(0), needed[0]);
    EXPECT_EQ(bar.stackLayout()->stretch(1), needed[1]);

    // Far wider than the 1200 at which a centred row with the same titles does not share.
    // viewDidLayout() is then called directly, so the layout step is sure to run at the new width
    // before the check.
    bar.view()->setGeometry(0, 0, 2000, 100);
    QCoreApplication::processEvents();
    bar.viewDidLayout();
    EXPECT_TRUE(bar.isFillProportionally()) << "never switched back";
  }
}

}  // namespace
