/*
 * Checks the popover that MessagePopoverController builds from a message, an optional link and an
 * optional action. The tests make controllers through its factory functions, then read the chosen
 * layout, the buttons and the styled text, or click the buttons and watch what happens. Opening a
 * link is observed through a fake opener, which must exist before the click. Placement is tested
 * as plain arithmetic on rectangles, without a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCharFormat>

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/LinkButton.h"
#include "appstyle/MessagePopoverActionButton.h"
#include "appstyle/MessagePopoverController.h"
#include "appstyle/MessagePopoverInfoImpl.h"
#include "uikit/AttributedTextField.h"

namespace {

TEST(MessagePopover, PicksItsLayoutByTheContent) {
  struct Case {
    std::optional<QString> url;
    std::optional<QString> urlText;
    std::optional<QString> actionTitle;
    const char* layout;
    bool hasLinkButton;
    bool hasActionButton;
  };
  // A row gives the content first, then what it must produce. In the third row both an address and
  // an action title are set, and the link button must be absent.
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "MessagePopover", false, false},
      {QStringLiteral("https://example.org/help"), QStringLiteral("Learn more"), std::nullopt,
       "MessagePopoverUrlSupport", true, false},
      // An action title wins over an address.
      {QStringLiteral("https://example.org/help"), std::nullopt, QStringLiteral("Go"),
       "MessagePopoverWithActionButton", false, true},
  };
  for (const Case& c : cases) {
    // The order differs between the two ways in: MessagePopoverInfoImpl takes the link's title
    // before its address, while createPopover takes the address before the title. Both are
    // optional strings, so a swap would still compile.
    const MessagePopoverInfoImpl info(QStringLiteral("Why"), c.urlText, c.url, c.actionTitle);
    auto controller = MessagePopoverController::createPopoverWithInfo(&info);
    ASSERT_NE(controller, nullptr) << c.layout;
    EXPECT_EQ(controller->layoutName(), QString::fromLatin1(c.layout));
    EXPECT_EQ(controller->urlButton() != nullptr, c.hasLinkButton) << c.layout;
    EXPECT_EQ(controller->actionButton() != nullptr, c.hasActionButton) << c.layout;
    EXPECT_EQ(controller->messageField()->stringValue(), QStringLiteral("Why"));
    EXPECT_TRUE(controller->popover()->windowFlags().testFlag(Qt::Popup));
  }
  EXPECT_EQ(MessagePopoverController::createPopoverWithInfo(nullptr), nullptr);

  // A link without a title gets an empty one; a plain message no link at all.
  auto link = MessagePopoverController::createPopover(QStringLiteral("m"), QStringLiteral("https://e.org"),
                                                      std::nullopt);
  EXPECT_EQ(link->urlButton()->title(), QString());
  auto plain = MessagePopoverController::createPopoverWithMessage(QStringLiteral("m"));
  EXPECT_EQ(plain->layoutName(), QStringLiteral("MessagePopover"));
  EXPECT_EQ(plain->urlButton(), nullptr);
  EXPECT_FALSE(plain->urlString().has_value());
}

TEST(MessagePopover, ActionButtonShowsItsTitleAndRunsOnlyAGivenBlock) {
  // A title without a block: shown, disabled.
  auto noBlock = MessagePopoverController::makePopover(
      MessagePopoverInfoImpl(QStringLiteral("m"), std::nullopt, std::nullopt, QStringLiteral("Unlock")));
  EXPECT_FALSE(noBlock->actionButton()->isHidden());
  EXPECT_FALSE(noBlock->actionButton()->isEnabled());
  EXPECT_EQ(noBlock->actionButton()->title(), QStringLiteral("Unlock"));
  // There is no block to run, so the call must simply return; getting past this line is the check.
  noBlock->runAction();

  // A block without a title: hidden, enabled, the block kept and run.
  int runs = 0;
  // The block holds runs by reference, so the counter is declared before the objects that keep the
  // block.
  MessagePopoverInfoImpl info(QStringLiteral("m"), std::nullopt, std::nullopt, std::nullopt, [&] { ++runs; });
  auto withBlock = MessagePopoverController::createPopover(info);
  EXPECT_TRUE(withBlock->actionButton()->isHidden());
  EXPECT_TRUE(withBlock->actionButton()->isEnabled());
  ASSERT_TRUE(static_cast<bool>(withBlock->actionButtonBlock()));
  // Called directly, because the button a user would press is hidden here. The counter goes from 0
  // to 1, and the click further down takes it to 2.
  withBlock->actionButtonPressed();
  EXPECT_EQ(runs, 1);

  // Pressing the shown button runs the block; the popover stays open.
  MessagePopoverInfoImpl titled(QStringLiteral("m"), std::nullopt, std::nullopt, QStringLiteral("Do"),
                                [&] { ++runs; });
  auto shown = MessagePopoverController::createPopover(titled);
  QWidget anchor;
  anchor.setGeometry(300, 300, 20, 20);
  anchor.show();
  shown->showRelativeTo(anchor);
  shown->actionButton()->click();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(shown->popover()->isVisible());
}

TEST(MessagePopover, NamesInTheTagWStandOutInTheMainColour) {
  const AttributedString styled =
      MessagePopoverController::styledMessage(QStringLiteral("Turn on <w>Show hidden files</w> first"));
  EXPECT_EQ(styled.text, QStringLiteral("Turn on Show hidden files first"));
  // Finds the colour at one character. When ranges overlap the later one wins, and a position
  // without a foreground keeps an invalid QColor, which fails the comparison.
  const auto colourAt = [&](int position) {
    QColor colour;
    for (const auto& range : styled.formats) {
      if (position >= range.start && position < range.start + range.length && range.format.hasProperty(QTextFormat::ForegroundBrush))
        colour = range.format.foreground().color();
    }
    return colour;
  };
  // "Turn on " takes positions 0 to 7, so the 17 characters of the name lie at 8 to 24. Position
  // 10 is inside the name; 0 and 27 are in the text on either side.
  EXPECT_EQ(colourAt(0), nsColor(FigmaColor::text_caption2_78percents));
  EXPECT_EQ(colourAt(10), nsColor(FigmaColor::text_main_100percents));
  EXPECT_EQ(colourAt(27), nsColor(FigmaColor::text_caption2_78percents));
}

TEST(MessagePopover, TheLinkOpensOnlyAValidAddress) {
  FakeXdgOpen opener;
  auto invalid = MessagePopoverController::createPopover(QStringLiteral("m"), QStringLiteral("not an address"),
                                                         QStringLiteral("Help"));
  invalid->urlButton()->click();
  auto valid = MessagePopoverController::createPopover(QStringLiteral("m"),
                                                       QStringLiteral("https://example.org/why?x=1"),
                                                       QStringLiteral("Help"));
  valid->urlButton()->click();
  // The run ends and the opener reaps its process, which deletes itself,
  // before the program ends.
  ASSERT_TRUE(opener.waitForEndedRuns(1));
  processEventsFor(100);
  // Without a running exec() loop, ordinary event processing can leave deleteLater requests
  // pending, so they are delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Two links were clicked but one address arrived, so the invalid one never reached the opener.
  // The query part must come through unchanged.
  ASSERT_EQ(opener.urls().size(), 1);
  EXPECT_EQ(opener.urls().first(), QUrl(QStringLiteral("https://example.org/why?x=1")));
}

TEST(MessagePopover, GoesAboveItsButtonAndBelowWhenThereIsNoRoom) {
  const QRect screen(0, 0, 1000, 800);
  const QSize size(200, 100);
  // Room above: centred over the anchor, its bottom just above it.
  const QPoint above = MessagePopoverController::popoverOrigin(QRect(400, 300, 20, 20), size, screen);
  // The anchor's centre is 400 + 10 = 410; less half the popover's width, 100, that gives 310.
  EXPECT_EQ(above.x(), 310);
  EXPECT_LT(above.y() + size.height(), 300);
  // No room above: below the anchor.
  const QPoint below = MessagePopoverController::popoverOrigin(QRect(400, 50, 20, 20), size, screen);
  // The anchor covers y 50 to 69. A popover 100 high does not fit into the 50 above it, so its top
  // must lie past 69.
  EXPECT_GT(below.y(), 69);
  // Kept on the screen sideways.
  EXPECT_EQ(MessagePopoverController::popoverOrigin(QRect(0, 300, 20, 20), size, screen).x(), 0);
  // Centring would give 995 - 100 = 895 and run off the right edge, so x is held at 1000 - 200 =
  // 800. On the left, 10 - 100 = -90 is likewise raised to 0.
  EXPECT_EQ(MessagePopoverController::popoverOrigin(QRect(990, 300, 10, 20), size, screen).x(), 800);
}

}  // namespace
