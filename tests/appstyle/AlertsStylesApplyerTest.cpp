/*
 * Checks that the alert styles, once installed in the shared ZVAlertsManager, reach the widgets of
 * a newly made alert: buttons, texts, suppression checkbox, link button and background. The
 * fixture installs the styles before a test and clears them after it, because the manager is
 * shared state that would otherwise carry over into later tests. A test makes an alert, fills it,
 * calls prepareWindow() where needed and reads the styled widgets back through the alert's window
 * implementation. Two tests work without an alert: one for a button style's font and kern, one for
 * the background view by itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>

#include "appstyle/AlertsStylesApplyer.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "appstyle/PopupWindowMainView.h"
#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColorExtra.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/ResourceImages.h"
#include "uikit/WidgetTestSupport.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindowImpl.h"

namespace {

TEST(FigmaTextStyleButtonStyle, SetsTheStyleFontAndTheCorrectedKern) {
  struct Case {
    FigmaTextStyle style;
    float kern;
  };
  const Case cases[] = {
      {FigmaTextStyle::style11, -1.26f},
      {FigmaTextStyle::style0, -0.31f},
      {FigmaTextStyle::style32, -0.23f},
      {FigmaTextStyle::style3, 0.0f},
  };
  for (const Case& each : cases) {
    CustomButtonStyle style;
    // Starting from 5 shows that apply() overwrites the kern. Without it, style3, whose expected
    // kern is 0, could pass on a value that apply() had not written.
    style.setKern(5.0f);
    customButtonStyle(each.style)->apply(style);
    ASSERT_TRUE(style.font().has_value());
    EXPECT_EQ(*style.font(), textStyleData(each.style).font()) << static_cast<int>(each.style);
    ASSERT_TRUE(style.kern().has_value());
    EXPECT_NEAR(*style.kern(), each.kern, 1e-5) << static_cast<int>(each.style);
  }
}

class AlertsStylesApplyerTest : public ::testing::Test {
 protected:
  void SetUp() override { AlertsStylesApplyer::applyStylesToAlers(); }
  void TearDown() override {
    ZVAlertsManager::shared().setStyles(std::nullopt);
    // Objects released with deleteLater() are normally destroyed once control returns to an event
    // loop, and none runs between tests. Sending the deferred deletes here, for whatever receiver,
    // keeps one test's widgets from outliving it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Casts to a reference, so an alert with another kind of window throws std::bad_cast and fails
  // the test instead of handing back a null pointer.
  static ZVCustomAlertWindowImpl& impl(const ZVAlert& alert) {
    return dynamic_cast<ZVCustomAlertWindowImpl&>(alert.customAlertWindow());
  }

  // Icons have no equality operator, so their cache keys are compared. This relies on imageNamed()
  // giving the same key each time it is asked for the same name.
  static bool shows(const CustomButton& button, const char* image) {
    return button.image().cacheKey() == ResourceImages::imageNamed(QString::fromLatin1(image)).cacheKey();
  }
};

TEST_F(AlertsStylesApplyerTest, TheMainButtonAndTheOthersShowTheirImagesWithBoldTitles) {
  auto alert = ZVAlert::make();
  // The order of adding matters: the first button is expected to get the main image (b1), the next
  // one the image of the others (e1).
  alert->addButton(QStringLiteral("Remove"));
  alert->addButton(QStringLiteral("Cancel"));
  alert->prepareWindow();
  ZVCustomAlertWindowImpl& window = impl(*alert);
  EXPECT_TRUE(shows(*window.firstButton(), "alert_window_b1_button_active"));
  EXPECT_TRUE(shows(*window.secondButton(), "alert_window_e1_button_active"));
  // The images differ between the two buttons, but font, colour, indents and baseline offset must
  // be the same, so one loop checks both.
  for (const CustomButton* button : {window.firstButton(), window.secondButton()}) {
    const CustomButtonStyle& style = *button->style();
    ASSERT_TRUE(style.font().has_value());
    EXPECT_EQ(style.font()->pixelSize(), 13);
    EXPECT_EQ(style.font()->weight(), QFont::Bold);
    EXPECT_EQ(style.textColor(), nsColor(FigmaColor::text_main_100percents));
    EXPECT_EQ(style.headIndent(), 25);
    EXPECT_EQ(style.tailIndent(), 25);
    EXPECT_FLOAT_EQ(style.fontBaselineOffset(), 0.5f);
  }
}

TEST_F(AlertsStylesApplyerTest, TheTextsTakeTheDesignStylesAndColours) {
  auto alert = ZVAlert::make();
  alert->setMessageText(QStringLiteral("Remove the folder?"));
  alert->setInformativeText(QStringLiteral("It goes to the Trash."));
  alert->prepareWindow();
  const AttributedString message = impl(*alert).messageTextLabel()->attributedStringValue();
  const AttributedString informative = impl(*alert).informativeTextLabel()->attributedStringValue();
  ASSERT_EQ(message.text, QStringLiteral("Remove the folder?"));
  // These must be assertions that stop the test, because first() below may not be called on an
  // empty list.
  ASSERT_FALSE(message.formats.isEmpty());
  ASSERT_FALSE(informative.formats.isEmpty());
  const QTextCharFormat messageFormat = message.formats.first().format;
  const QTextCharFormat informativeFormat = informative.formats.first().format;
  EXPECT_EQ(messageFormat.font().pixelSize(), 15);
  EXPECT_EQ(messageFormat.font().weight(), QFont::Bold);
  EXPECT_EQ(messageFormat.foreground().color(), nsColor(FigmaColor::text_main_100percents));
  EXPECT_EQ(informativeFormat.font().pixelSize(), 14);
  EXPECT_EQ(informativeFormat.font().weight(), QFont::Medium);
  EXPECT_EQ(informativeFormat.foreground().color(), nsColor(FigmaColor::text_caption2_78percents));
}

TEST_F(AlertsStylesApplyerTest, TheCheckboxTitleBeginsWithASpaceAndUsesBoxAndCheck) {
  auto alert = ZVAlert::make();
  alert->setShowsSuppressionButton(true);
  auto& checkbox = static_cast<AlertSuppressionCheckbox&>(*alert->suppressionButton());
  ASSERT_TRUE(checkbox.attributedTitle().has_value());
  EXPECT_EQ(checkbox.attributedTitle()->text, QStringLiteral(" Do not show this message again"));
  EXPECT_EQ(checkbox.image().cacheKey(), ResourceImages::imageNamed(QStringLiteral("box")).cacheKey());
  EXPECT_EQ(checkbox.alternateImage().cacheKey(), ResourceImages::imageNamed(QStringLiteral("check")).cacheKey());
  // Unlike first(), value(0) returns a default-built entry when the list is empty, so the read
  // stays in range even without formats.
  const QTextCharFormat format = checkbox.attributedTitle()->formats.value(0).format;
  EXPECT_EQ(format.font().pixelSize(), 11);
  EXPECT_EQ(format.foreground().color(), nsColor(FigmaColor::text_main_100percents));
}

TEST_F(AlertsStylesApplyerTest, TheLinkButtonIsABlueMediumTitle) {
  // The style is read without prepareWindow(), so setting the title must be enough to give the
  // link button its look.
  auto alert = ZVAlert::make();
  alert->setLinkButtonTitle(QStringLiteral("Learn more"));
  const CustomButtonStyle& style = *impl(*alert).readMoreButton()->style();
  ASSERT_TRUE(style.font().has_value());
  EXPECT_EQ(style.font()->pixelSize(), 12);
  EXPECT_EQ(style.font()->weight(), QFont::Medium);
  EXPECT_EQ(style.textColor(), nsColor(FigmaColor::blue_link));
  EXPECT_EQ(style.headIndent(), 5);
}

TEST_F(AlertsStylesApplyerTest, EachAlertHasItsOwnRoundedBackgroundWithoutHeaderInAFramelessWindow) {
  auto first = ZVAlert::make();
  auto second = ZVAlert::make();
  first->prepareWindow();
  auto* background = qobject_cast<PopupWindowMainView*>(impl(*first).backgroundView());
  ASSERT_NE(background, nullptr);
  // A widget can have just one parent, so two alerts cannot share a background view. The second
  // alert is made solely for this comparison.
  EXPECT_NE(impl(*second).backgroundView(), background);
  EXPECT_FALSE(background->drawHeader());
  EXPECT_TRUE(background->drawSolidBase());
  EXPECT_EQ(background->cornerRadius(), 18);
  EXPECT_EQ(background->size(), first->window()->size());
  EXPECT_TRUE(first->window()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(first->window()->testAttribute(Qt::WA_TranslucentBackground));
}

TEST(PopupWindowMainView, StartsWithTheDesignLookAndFollowsItsSetters) {
  PopupWindowMainView view(QRect(0, 0, 200, 120));
  EXPECT_EQ(view.headerHeight(), 48);
  EXPECT_TRUE(view.drawHeader());
  EXPECT_EQ(view.bgStyleType(), PopupWindowBackgroundStyle::style_1);
  EXPECT_FALSE(view.drawSolidBase());
  EXPECT_EQ(view.solidBaseColor(), ColorExtra::colorWithHexString(QStringLiteral("1E3047")));
  EXPECT_EQ(view.headerColor(), nsColor(FigmaColor::dark_3_24percents));
  EXPECT_EQ(view.cornerRadius(), 24);
  EXPECT_FALSE(view.gradientBorderConfig().has_value());
  EXPECT_EQ(view.frameColor(), nsColor(FigmaColor::vsl_stroke_gradientcomponent0));
  EXPECT_EQ(view.frameWidth(), 1.0);

  // Passing no border must leave the default frame colour in place rather than clear it.
  view.setSolidBorder(std::nullopt);
  EXPECT_EQ(view.frameColor(), nsColor(FigmaColor::vsl_stroke_gradientcomponent0));
  view.setCornerRadius(18);
  EXPECT_EQ(view.clipCornerRadius(), 18);

  // With the header and the popup image switched off, the solid base is what remains at the
  // centre, so the pixel can be compared with its exact colour.
  view.setDrawHeader(false);
  view.setDrawPopupBackground(false);
  view.setDrawSolidBase(true);
  const QImage image = rendered(view);
  EXPECT_EQ(image.pixelColor(100, 60), view.solidBaseColor());
  // The corner pixel lies outside the rounding: its centre is about 24.7 from the arc's centre at
  // (18, 18), more than the radius of 18.
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

}  // namespace
