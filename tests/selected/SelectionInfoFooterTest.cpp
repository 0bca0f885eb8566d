/*
 * Drives a selection footer through its presenter and reads back what the widgets hold. Tests put
 * a size and a count into a SelectionInfoState, hand it to the presenter with show(), and look up
 * the text fields by object name in the left and right containers. show() draws at once what the
 * state already holds, while an updateSize() made after it reaches the widgets only when posted
 * events are delivered. So a test either fills the state before show() or runs the queue before
 * its checks.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/StyledLineLabel.h"
#include "selected/MultyStrokeBackgroundView.h"
#include "selected/SelectionInfoState.h"
#include "selected/ZVSelectionInfoPresenterImpl.h"
#include "selected/ZVSelectionInfoPresenterImplFactory.h"
#include "uikit/AttributedTextField.h"

namespace {

// The three lines one footer half shows, read from the fields inside a
// container of the footer's view.
struct ShownHalf {
  QString value;
  QString unit;
  QString state;
  bool operator==(const ShownHalf&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownHalf& half) {
  return out << '"' << half.value.toStdString() << "\" / \"" << half.unit.toStdString() << "\" / \""
             << half.state.toStdString() << '"';
}

// Searches at any depth below the container. With no value field there the result is empty, so a
// comparison with an expected half fails instead of reading through a null pointer.
std::optional<ShownHalf> halfShownIn(QWidget* container) {
  const auto* value = container->findChild<AttributedTextField*>(QStringLiteral("sizeField"));
  if (!value) return std::nullopt;
  const auto* unit = container->findChild<AttributedTextField*>(QStringLiteral("sizeMetrixField"));
  const auto* state = container->findChild<AttributedTextField*>(QStringLiteral("stateField"));
  return ShownHalf{value->stringValue(), unit->stringValue(), state->stringValue()};
}

// Delivers just the events already posted, queued calls among them, and returns without waiting
// for new ones, so a test decides exactly when the footer redraws.
void runFooterQueue() { QCoreApplication::sendPostedEvents(); }

struct FooterFixture {
  std::shared_ptr<SelectionInfoState> state = std::make_shared<SelectionInfoState>();
  std::shared_ptr<ZVSelectionInfoPresenterImpl> presenter = ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();

  QWidget* left() { return presenter->vc().leftContainerView(); }
  QWidget* right() { return presenter->vc().rightContainerView(); }
  // isHidden() reads the widget's own flag; isVisible() would also depend on its ancestors being
  // shown.
  bool rightShown() { return !presenter->vc().rightBackground()->isHidden(); }
  bool footerHidden() { return presenter->view()->isHidden(); }
};

// The state is filled before show(), so no queue run is needed. A half that is asked for alone
// goes to the left container, even when it is the count: countOnly expects 3 Items on the left.
TEST(SelectionInfoFooter, ShowsTheHalvesEachModeAsksForInTheirContainers) {
  struct Case {
    SelectionInfoMode mode;
    int64_t size;
    int64_t count;
    std::optional<ShownHalf> left;
    std::optional<ShownHalf> right;
  };
  const ShownHalf sizeHalf{"1.2", "GB", "selected"};
  const ShownHalf countHalf{"3", "Items", "selected"};
  const Case cases[] = {
      {SelectionInfoMode::countAndSize, 1'200'000'000, 3, sizeHalf, countHalf},
      {SelectionInfoMode::sizeOnly, 1'200'000'000, 3, sizeHalf, std::nullopt},
      {SelectionInfoMode::countOnly, 1'200'000'000, 3, countHalf, std::nullopt},
  };
  for (const Case& each : cases) {
    FooterFixture footer;
    footer.state->setMode(each.mode);
    footer.state->updateSize(each.size, each.count);
    footer.presenter->show(footer.state);
    SCOPED_TRACE(static_cast<int>(each.mode));
    EXPECT_FALSE(footer.footerHidden());
    EXPECT_EQ(halfShownIn(footer.left()), each.left);
    EXPECT_EQ(footer.rightShown(), each.right.has_value());
    if (each.right) {
      EXPECT_EQ(halfShownIn(footer.right()), each.right);
    }
    EXPECT_EQ(footer.presenter->vc().singleViewMode(), !each.right.has_value());
  }
}

// Both numbers must be zero for the footer to hide: 0 bytes with 1 file stays visible, and so does
// 4096 bytes with a count of 0. The fields are filled even while the footer is hidden.
TEST(SelectionInfoFooter, EdgeValuesOfSizeAndCount) {
  struct Case {
    const char* name;
    int64_t size;
    int64_t count;
    bool hidden;
    ShownHalf size_;
    ShownHalf count_;
  };
  // Units step by 1000 and a trailing zero is dropped: 4096 / 1000 = 4.096 shows as 4.1 KB, 5000
  // as 5 KB. Counts keep more digits: 1234 / 1000 = 1.234 shows as 1.23K.
  const Case cases[] = {
      {"empty list", 0, 0, true, {"Zero", "bytes", "selected"}, {"0", "Items", "selected"}},
      {"one empty file", 0, 1, false, {"Zero", "bytes", "selected"}, {"1", "Item", "selected"}},
      {"below a kilobyte", 999, 2, false, {"999", "B", "selected"}, {"2", "Items", "selected"}},
      {"many items", 5'000, 1'234, false, {"5", "KB", "selected"}, {"1.23K", "Items", "selected"}},
      {"size without count", 4'096, 0, false, {"4.1", "KB", "selected"}, {"0", "Items", "selected"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    FooterFixture footer;
    footer.state->updateSize(each.size, each.count);
    footer.presenter->show(footer.state);
    EXPECT_EQ(footer.footerHidden(), each.hidden);
    EXPECT_EQ(halfShownIn(footer.left()), each.size_);
    EXPECT_EQ(halfShownIn(footer.right()), each.count_);
  }
}

// A footer is hidden from construction on, before it was given a state. Passing null hides it
// again within show(), with no queue run.
TEST(SelectionInfoFooter, WithoutAModelTheFooterIsHidden) {
  FooterFixture footer;
  EXPECT_TRUE(footer.footerHidden());
  footer.presenter->show(footer.state);
  footer.state->updateSize(10, 1);
  runFooterQueue();
  EXPECT_FALSE(footer.footerHidden());
  footer.presenter->show(nullptr);
  EXPECT_TRUE(footer.footerHidden());
}

TEST(SelectionInfoFooter, ANoteUnderTheHalvesSaysWhenTheTotalLeavesOutWhatCouldNotBeRead) {
  FooterFixture footer;
  footer.presenter->show(footer.state);
  // The view is resized to its hint first, so that the label's height is up to date. The flag
  // alone would not reveal a note squeezed to nothing.
  const auto noteShown = [&] {
    footer.presenter->view()->adjustSize();
    return footer.presenter->vc().noteShown() && footer.presenter->vc().noteLabel()->height() > 0;
  };
  footer.state->updateSize(10, 1);
  runFooterQueue();
  EXPECT_FALSE(noteShown());
  const int plainHeight = footer.presenter->view()->sizeHint().height();

  // Size and count stay the same in all three updates, so that the third argument alone accounts
  // for the change in height.
  footer.state->updateSize(10, 1, true);
  runFooterQueue();
  EXPECT_TRUE(noteShown());
  EXPECT_EQ(footer.presenter->vc().noteLabel()->stringValue(), QStringLiteral("The total leaves out what could not be read"));
  EXPECT_GT(footer.presenter->view()->sizeHint().height(), plainHeight) << "the note takes a line of its own";
  EXPECT_EQ(footer.presenter->vc().noteLabel()->shownText(), footer.presenter->vc().noteLabel()->stringValue())
      << "the note is not cut";

  footer.state->updateSize(10, 1, false);
  runFooterQueue();
  EXPECT_FALSE(noteShown());
  EXPECT_EQ(footer.presenter->view()->sizeHint().height(), plainHeight);
}

// A text of one part or of three stays whole in the number field and leaves the unit empty: about
// 3 MB has three parts, while 1.5 MB has two and is split.
TEST(SelectionInfoFooter, SizeTextIsSplitIntoNumberAndUnitOnlyWhenItHasExactlyTwoParts) {
  const std::pair<QString, ShownHalf> cases[] = {
      {"12GB", {"12GB", "", "selected"}},
      {"1.5 MB", {"1.5", "MB", "selected"}},
      {"about 3 MB", {"about 3 MB", "", "selected"}},
      {"", {"", "", "selected"}},
  };
  for (const auto& [text, shown] : cases) {
    FooterFixture footer;
    // The converter ignores the size and returns the case's text, of which the lambda holds its
    // own copy. It is set before show(), so the first draw already uses it.
    footer.presenter->setSizeConverter([text = text](int64_t) { return text; });
    footer.state->updateSize(7, 1);
    footer.presenter->show(footer.state);
    EXPECT_EQ(halfShownIn(footer.left()), shown) << text.toStdString();
  }
  FooterFixture unconverted;
  // Without a converter the number and the unit are both empty, and the state line still shows.
  unconverted.presenter->setSizeConverter(nullptr);
  unconverted.state->updateSize(7, 1);
  unconverted.presenter->show(unconverted.state);
  EXPECT_EQ(halfShownIn(unconverted.left()), (ShownHalf{"", "", "selected"}));
}

TEST(SelectionInfoFooter, CountsFromTenUpTakeTheAlternativeStyleWhenOneIsGiven) {
  ZVSelectionInfoUIConfigurator configurator = ZVSelectionInfoPresenterImplFactory::applicationConfigurator();
  auto alternative = std::make_shared<MarkupTextStyler>();
  alternative->setForegroundColor(QColor(Qt::red), MarkupTextStyler::DefaultTag());
  configurator.alternativeValueStyle = alternative;

  const std::pair<int64_t, QString> counts[] = {{9, "9"}, {10, "10"}, {999, "999"}, {1'000, "1K"}, {12'345, "12.3K"}};
  for (const auto& [count, text] : counts) {
    auto presenter = std::make_shared<ZVSelectionInfoPresenterImpl>(configurator);
    auto state = std::make_shared<SelectionInfoState>();
    state->updateSize(1, count);
    presenter->show(state);
    // The number itself decides, not the length of its text: 9 keeps the value style, 10 takes the
    // alternative one, and so does 1000 although it shows as the two characters 1K.
    const auto& expectedStyle = count >= 10 ? configurator.alternativeValueStyle : configurator.valueStyle;
    EXPECT_EQ(presenter->countPresenter().valueAttributedString(), expectedStyle->convert(text)) << count;
    // No size converter was set on this presenter, so its size number is expected to be empty.
    EXPECT_EQ(presenter->sizePresenter().valueAttributedString(), configurator.valueStyle->convert(QString()))
        << "the size number never takes the alternative style";
  }

  // The application configures no alternative style: large counts keep the value style.
  FooterFixture footer;
  footer.state->updateSize(1, 1'234);
  footer.presenter->show(footer.state);
  EXPECT_EQ(footer.presenter->countPresenter().valueAttributedString(),
            footer.presenter->configurator().valueStyle->convert(QStringLiteral("1.23K")));
}

TEST(SelectionInfoFooter, RedrawsFromTheEventLoopAfterEachUpdateWithTheLastValues) {
  FooterFixture footer;
  footer.presenter->show(footer.state);
  ASSERT_TRUE(footer.footerHidden());

  // Two updates before one queue run: neither may draw on the spot, and afterwards the fields hold
  // the second pair, 2 KB and 12 Items.
  footer.state->updateSize(1'200'000'000, 3);
  footer.state->updateSize(2'000, 12);
  EXPECT_TRUE(footer.footerHidden()) << "redrawn inside updateSize";
  runFooterQueue();
  EXPECT_FALSE(footer.footerHidden());
  EXPECT_EQ(halfShownIn(footer.left()), (ShownHalf{"2", "KB", "selected"}));
  EXPECT_EQ(halfShownIn(footer.right()), (ShownHalf{"12", "Items", "selected"}));

  footer.state->updateSize(0, 0);
  runFooterQueue();
  EXPECT_TRUE(footer.footerHidden());
}

TEST(SelectionInfoFooter, TwoFootersFollowOneModelAndAGoneFooterLeavesIt) {
  auto state = std::make_shared<SelectionInfoState>();
  auto panelFooter = ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
  auto sheetFooter = ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
  panelFooter->show(state);
  sheetFooter->show(state);
  EXPECT_EQ(state->listeners().count(), 2);

  // The update is queued while both footers listen, and one is destroyed before the call runs. The
  // call must still reach the remaining footer.
  state->updateSize(5'000, 1);
  sheetFooter.reset();
  EXPECT_EQ(state->listeners().count(), 1) << "a destroyed footer leaves its model's listeners";
  runFooterQueue();
  EXPECT_EQ(halfShownIn(panelFooter->vc().rightContainerView()), (ShownHalf{"1", "Item", "selected"}));

  // Moving to another model: the old one no longer redraws this footer.
  auto other = std::make_shared<SelectionInfoState>();
  other->updateSize(9'000, 4);
  // show() leaves the first state's listeners and draws 4 Items at once. The 99 put into the first
  // state afterwards must not replace it.
  panelFooter->show(other);
  EXPECT_EQ(state->listeners().count(), 0);
  state->updateSize(1, 99);
  runFooterQueue();
  EXPECT_EQ(halfShownIn(panelFooter->vc().rightContainerView()), (ShownHalf{"4", "Items", "selected"}));
}

// In a panel narrower than the footer would like, the captions keep their
// words whole, on one line each; the halves do not squeeze them.
TEST(SelectionInfoFooter, CaptionsStayOnOneLineInANarrowPanel) {
  auto state = std::make_shared<SelectionInfoState>();
  auto footer = ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
  // Declared after the footer, so destroyed before it: the panel deletes the view it took over
  // through the layout while the presenter is still alive.
  QWidget panel;
  auto* layout = new QVBoxLayout(&panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(footer->view());
  footer->show(state);
  state->updateSize(378'000'000, 2);
  runFooterQueue();
  // 279 equals the two minimum widths plus the spacing that the application footer is checked for
  // further down: 146 + 121 + 12. The footer gets all of it because the layout has no margins.
  panel.resize(279, 80);
  panel.show();
  QCoreApplication::processEvents();
  for (QWidget* half : {footer->vc().leftContainerView(), footer->vc().rightContainerView()}) {
    for (const char* name : {"sizeMetrixField", "stateField"}) {
      const auto* caption = half->findChild<AttributedTextField*>(QString::fromLatin1(name));
      ASSERT_NE(caption, nullptr);
      SCOPED_TRACE(caption->stringValue().toStdString());
      // At least the natural width means the caption has room for its whole text, and a height for
      // that width equal to the natural height means it does not wrap.
      EXPECT_GE(caption->width(), caption->naturalSize().width());
      EXPECT_EQ(caption->heightForWidth(caption->width()), caption->naturalSize().height());
    }
  }
}

// A size of 0 counts as empty here, although it would otherwise show as Zero bytes. The remaining
// half takes the left container, so 0 bytes and 3 items put the count there.
TEST(SelectionInfoFooter, HidingEmptyComponentsShowsOnlyTheHalfWithAValue) {
  struct Case {
    const char* name;
    int64_t size;
    int64_t count;
    ShownHalf left;
    bool rightShown;
  };
  const Case cases[] = {
      {"count without size", 0, 3, {"3", "Items", "selected"}, false},
      {"size without count", 2'000, 0, {"2", "KB", "selected"}, false},
      {"both", 2'000, 3, {"2", "KB", "selected"}, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    FooterFixture footer;
    footer.presenter->show(footer.state);
    footer.presenter->setHideEmptyComponent(true);
    footer.state->updateSize(each.size, each.count);
    runFooterQueue();
    EXPECT_EQ(halfShownIn(footer.left()), each.left);
    EXPECT_EQ(footer.rightShown(), each.rightShown);
  }

  // Turning it off again brings both halves back, the size on the left.
  FooterFixture footer;
  footer.state->updateSize(0, 3);
  footer.presenter->show(footer.state);
  // Each switch redraws by itself: the fields are read right after it, with no queue run in
  // between.
  footer.presenter->setHideEmptyComponent(true);
  EXPECT_EQ(halfShownIn(footer.left()), (ShownHalf{"3", "Items", "selected"}));
  footer.presenter->setHideEmptyComponent(false);
  EXPECT_EQ(halfShownIn(footer.left()), (ShownHalf{"Zero", "bytes", "selected"}));
  EXPECT_EQ(halfShownIn(footer.right()), (ShownHalf{"3", "Items", "selected"}));
  EXPECT_TRUE(footer.rightShown());
}

TEST(SelectionInfoFooter, ApplicationFooterFramesBothHalvesAndKeepsItsDistances) {
  FooterFixture footer;
  ZVSelectionInfoViewController& vc = footer.presenter->vc();
  EXPECT_TRUE(vc.separator()->isHidden()) << "the application configures no separator";
  EXPECT_EQ(vc.stackView()->spacing(), 12);
  EXPECT_EQ(vc.leftContainerMinWidth(), 146);
  EXPECT_EQ(vc.rightContainerMinWidth(), 121);
  EXPECT_EQ(vc.leftCounterTrailingConstraint(), 11);
  EXPECT_EQ(footer.presenter->sizePresenter().vc().minWidthConstraint(), 81);
  EXPECT_EQ(footer.presenter->countPresenter().vc().metrixLeadingConstraint(), 4);
  EXPECT_EQ(footer.presenter->countPresenter().vc().stateLeadingConstraint(), 4);
  for (MultyStrokeBackgroundView* background : {vc.leftBackground(), vc.rightBackground()}) {
    ASSERT_NE(background->layer(), nullptr);
    EXPECT_EQ(background->layer()->cornerRadius(), 14);
    EXPECT_EQ(background->layer()->lineWidth(), 1);
    EXPECT_EQ(background->layer()->strokeLayers().size(), 2u);
  }

  ZVSelectionInfoUIConfigurator withSeparator = ZVSelectionInfoPresenterImplFactory::applicationConfigurator();
  withSeparator.separatorConfigurator = ZVSelectionInfoUISeparatorConfigurator{QColor(Qt::green), 6, 2};
  // The constructor sets up the separator from the configurator, so no show() is needed. The 6 and
  // the 2 come back as its leading and top distances.
  ZVSelectionInfoPresenterImpl separated(withSeparator);
  EXPECT_FALSE(separated.vc().separator()->isHidden());
  EXPECT_EQ(separated.vc().separator()->backgroundColor(), QColor(Qt::green));
  EXPECT_EQ(separated.vc().separatorLeadingConstraint(), 6);
  EXPECT_EQ(separated.vc().separatorTopDistanceConstraint(), 2);
}

TEST(SelectionInfoFooter, FooterEmbeddedInAPanelOutlivesItsPresenter) {
  QWidget panel;
  auto state = std::make_shared<SelectionInfoState>();
  QPointer<QWidget> view;
  {
    auto presenter = ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
    presenter->show(state);
    view = presenter->view();
    // The panel owns the view from here on, so the presenter's end must leave it alone. Were it
    // deleted there, the QPointer would turn null and the check below would fail.
    view->setParent(&panel);
  }
  ASSERT_FALSE(view.isNull());
  state->updateSize(1, 1);
  runFooterQueue();
  // And a presenter whose view the panel deleted first redraws nothing.
  auto presenter = ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
  presenter->show(state);
  presenter->view()->setParent(&panel);
  // Deleting a child widget takes it out of its parent, so the panel will not delete it a second
  // time.
  delete presenter->view();
  state->updateSize(2, 2);
  runFooterQueue();
  presenter->refresh();
  EXPECT_EQ(presenter->view(), nullptr);
}

}  // namespace
