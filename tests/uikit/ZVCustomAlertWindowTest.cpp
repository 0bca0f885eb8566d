/*
 * Pins down how an alert window takes its look from a config and its texts and answers from setup.
 * Look builds configs whose callbacks count the backgrounds made and record the windows prepared,
 * so a test can see what apply did. apply brings the background, images and styles; setup then
 * supplies the texts, the button titles and the response that counts as main. Presses reach the
 * completion callback through handle, and the last tests fix the order of the button types and the
 * English texts.
 */
#include <gtest/gtest.h>

#include <QPixmap>

#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/EmptyAttributedStringGenerator.h"
#include "uikit/ZVAlertButtonType.h"
#include "uikit/ZVCustomAlertWindowImpl.h"
#include "uikit/ZVCustomAlertWindowLocalizable.h"

namespace {

using Response = ZVAlertButtonType::Response;
using Modifier = CustomButtonStyleDefaultModifier;

// Two calls give icons with different cache keys even for the same colour, while copies of one
// icon share a key. The tests rely on this to tell which image a button carries.
QIcon filled(QColor color) {
  QPixmap pixmap(112, 32);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// Keeps the icons as members so that later comparisons use the same cache keys that went into the
// config. The callbacks in the config capture this object, so it has to outlive the windows that
// may still call them.
struct Look {
  int backgroundsMade = 0;
  QList<QWidget*> preparedWindows;
  QIcon mainImage = filled(Qt::blue);
  QIcon otherImage = filled(Qt::gray);

  ZVCustomAlertWindowConfig config(bool withCheckboxAndLink = true) {
    auto plain = std::make_shared<EmptyAttributedStringGenerator>();
    const QFont bold(QStringLiteral("Inter"), 13, QFont::Bold);
    ZVCustomAlertButtonConfig main{CustomButtonStyle::compoundModifier({Modifier::font(bold)}),
                                   {mainImage, QIcon(), QIcon()}};
    ZVCustomAlertButtonConfig other{CustomButtonStyle::compoundModifier({Modifier::font(bold)}),
                                    {otherImage, QIcon(), QIcon()}};
    std::optional<AlertWindowSuppressionButtonConfig> checkbox;
    std::optional<AlertWindowLinkButtonConfig> link;
    if (withCheckboxAndLink) {
      checkbox = AlertWindowSuppressionButtonConfig{AttributedString{QStringLiteral(" Never again"), {}},
                                                    filled(Qt::white), filled(Qt::green)};
      link = AlertWindowLinkButtonConfig{CustomButtonStyle::compoundModifier({Modifier::textColor(Qt::blue)})};
    }
    // The background factory returns a widget without a parent. The window puts it into its
    // background container, which the first test checks through parentWidget().
    return ZVCustomAlertWindowConfig(
        QIcon(), plain, plain, main, other,
        [this] {
          ++backgroundsMade;
          return new QWidget;
        },
        [this](QWidget& window) { preparedWindows.append(&window); }, checkbox, link);
  }
};

TEST(ZVCustomAlertWindow, EveryWindowGetsItsOwnBackgroundViewAndIsPreparedOnce) {
  Look look;
  ZVCustomAlertWindowImpl first;
  ZVCustomAlertWindowImpl second;
  first.apply(look.config());
  second.apply(look.config());
  EXPECT_EQ(look.backgroundsMade, 2);
  // Compares the order as well as the count: one entry per apply, in the order of the calls.
  EXPECT_EQ(look.preparedWindows, (QList<QWidget*>{first.window(), second.window()}));
  ASSERT_NE(first.backgroundView(), nullptr);
  EXPECT_NE(first.backgroundView(), second.backgroundView());
  EXPECT_EQ(first.backgroundView()->parentWidget(), first.backgroundContainerView());

  // The same view again changes nothing; a new one replaces the old.
  QWidget* view = first.backgroundView();
  // Setting the view that is already installed must neither remove it nor add it twice, so the
  // container still has exactly one direct child.
  first.setBackgroundView(view);
  EXPECT_EQ(first.backgroundContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
  // Applying a second time makes another background. The child count of one shows that the old
  // view left the container, not just that the new one was added.
  first.apply(look.config());
  EXPECT_EQ(first.backgroundContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
  EXPECT_NE(first.backgroundView(), view);
  EXPECT_EQ(first.backgroundView()->geometry(), first.backgroundContainerView()->rect());
}

TEST(ZVCustomAlertWindow, TheMainButtonTakesTheMainLookAndTheOthersTheStandardOne) {
  Look look;
  // Runs both choices of main button. With Response::second, the first button gets otherImage and
  // the second gets mainImage; the third gets otherImage in both rounds.
  for (const Response main : {Response::first, Response::second}) {
    ZVCustomAlertWindowImpl window;
    window.apply(look.config());
    // Two titles for three buttons: the third stays untitled, which the indent checks below depend
    // on.
    window.setup(QStringLiteral("M"), QStringLiteral("I"), {"A", "B"}, main);
    EXPECT_EQ(window.firstButton()->image().cacheKey(),
              (main == Response::first ? look.mainImage : look.otherImage).cacheKey());
    EXPECT_EQ(window.secondButton()->image().cacheKey(),
              (main == Response::second ? look.mainImage : look.otherImage).cacheKey());
    EXPECT_EQ(window.thirdButton()->image().cacheKey(), look.otherImage.cacheKey());
    // An untitled button keeps a text margin of one on each side.
    EXPECT_EQ(window.thirdButton()->style()->headIndent(), 1);
    EXPECT_EQ(window.thirdButton()->style()->tailIndent(), 1);
  }
}

TEST(ZVCustomAlertWindow, TheLookStylesTheCheckboxAndTheLinkButtonButHidesThem) {
  Look look;
  ZVCustomAlertWindowImpl styled;
  styled.apply(look.config(true));
  // The cast is unchecked, so it relies on the window creating its suppression button as an
  // AlertSuppressionCheckbox.
  auto& checkbox = static_cast<AlertSuppressionCheckbox&>(*styled.suppressionButton());
  ASSERT_TRUE(checkbox.attributedTitle().has_value());
  EXPECT_EQ(checkbox.attributedTitle()->text, QStringLiteral(" Never again"));
  EXPECT_FALSE(checkbox.image().isNull());
  EXPECT_FALSE(checkbox.alternateImage().isNull());
  EXPECT_TRUE(checkbox.isHidden());
  EXPECT_TRUE(styled.readMoreButton()->isHidden());
  // The config carries a style for the link button but no title. Until setLinkButtonTitle supplies
  // one, the button stays hidden although its cursor and colour are already set.
  EXPECT_EQ(styled.readMoreButton()->title(), QString());
  ASSERT_TRUE(styled.readMoreButton()->useCursor().has_value());
  EXPECT_EQ(styled.readMoreButton()->useCursor()->shape(), Qt::PointingHandCursor);
  EXPECT_EQ(styled.readMoreButton()->style()->textColor(), QColor(Qt::blue));

  ZVCustomAlertWindowImpl plain;
  plain.apply(look.config(false));
  auto& plainCheckbox = static_cast<AlertSuppressionCheckbox&>(*plain.suppressionButton());
  EXPECT_FALSE(plainCheckbox.attributedTitle().has_value());
  EXPECT_TRUE(plainCheckbox.image().isNull());
  EXPECT_TRUE(plain.readMoreButton()->isHidden());
  EXPECT_FALSE(plain.readMoreButton()->useCursor().has_value());
  // Giving a title is enough to show the link button, even when the config had no link part.
  plain.setLinkButtonTitle(QStringLiteral("More"));
  EXPECT_FALSE(plain.readMoreButton()->isHidden());
}

TEST(ZVCustomAlertWindow, TheWindowReportsResponsesAndNeverClosesItself) {
  ZVCustomAlertWindowImpl window;
  window.setup(QStringLiteral("M"), QStringLiteral("I"), {"A", "B", "C"}, Response::first);
  std::vector<Response> reported;
  // The callback writes into a local vector by reference, so the vector must live as long as the
  // window can still report.
  window.setCompletion([&](Response response) { reported.push_back(response); });
  window.handle(Response::second);
  // The hidden return button stands for the main response, here first as passed to setup, and the
  // hidden escape button reports third. The suppression button reports nothing, whether handled by
  // type or by press, so five calls leave three entries.
  window.handle(ZVAlertButtonType::Hidden::returnBtn);
  window.handle(ZVAlertButtonType::Hidden::escBtn);
  window.handle(ZVAlertButtonType::Support::suppressionButton);
  window.buttonPressed(window.suppressionButton());
  EXPECT_EQ(reported, (std::vector<Response>{Response::second, Response::first, Response::third}));
  // The lookup from widget to type gives no value for the suppression button, while the hidden
  // escape button does map to its type.
  EXPECT_FALSE(window.buttonType(window.suppressionButton()).has_value());
  EXPECT_EQ(window.buttonType(window.escButton()), ZVAlertButtonType(ZVAlertButtonType::Hidden::escBtn));
  EXPECT_NE(window.window(), nullptr);
}

TEST(ZVCustomAlertWindow, TheButtonTypesListSupportThenResponseThenHidden) {
  using Type = ZVAlertButtonType;
  const std::vector<Type> expected = {Type::Support::suppressionButton, Type::Support::readMoreButton,
                                      Response::first, Response::second,
                                      Response::third, Type::Hidden::escBtn,
                                      Type::Hidden::returnBtn};
  EXPECT_EQ(Type::allCases(), expected);
  // Uses the type's own less-than, so the ordering operator has to agree with the sequence that
  // allCases lists.
  EXPECT_TRUE(std::is_sorted(expected.begin(), expected.end()));
}

TEST(ZVCustomAlertWindow, TheStringTableHasTheEnglishTexts) {
  EXPECT_EQ(ZVCustomAlertWindowLocalizable::okButtonTitle(), QStringLiteral("OK"));
  EXPECT_EQ(ZVCustomAlertWindowLocalizable::cancelButtonTitle(), QStringLiteral("Cancel"));
  EXPECT_EQ(ZVCustomAlertWindowLocalizable::doNotShowThisMessageAgainLabel(),
            QStringLiteral("Do not show this message again"));
  // Same words as the label above but with a leading space, so the two strings cannot replace each
  // other.
  EXPECT_EQ(ZVCustomAlertWindowLocalizable::suppressionButtonTitle(),
            QStringLiteral(" Do not show this message again"));
}

}  // namespace
