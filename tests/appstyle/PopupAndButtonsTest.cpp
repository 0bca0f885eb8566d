/*
 * Checks the look of the popup background and of the small themed buttons by building each widget
 * alone and reading back its colours, radii, fonts and cursors. Two of the popup view tests go
 * further: they paint the view into an image and probe single pixels. The controller test loads
 * its view on demand and then looks at how the widgets inside it are stacked. The themed button
 * tests call awakeFromNib first, change the state where there is one, and read the style the
 * button holds. Many expected colours come from the design tables themselves, so changing a table
 * entry moves both sides of the comparison.
 */
#include <gtest/gtest.h>

#include <QFont>

#include "appstyle/DarkBlueUnderlineTitleButton.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "appstyle/LinkButton.h"
#include "appstyle/PopupWindowBackgroundStyleImage.h"
#include "appstyle/PopupWindowBackgroundVC.h"
#include "appstyle/PopupWindowMainView.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "appstyle/SegmentButton.h"
#include "appstyle/ShowInFinderButton.h"
#include "appstyle/ViewMoreBtn.h"
#include "uikit/AdaptiveBlendViewControllerContainer.h"
#include "uikit/ColorExtra.h"
#include "uikit/ColoredView.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/WidgetTestSupport.h"

namespace {

TEST(PopupWindowMainView, StartsWithTheHeaderBandAndAThinBorderInTheDesignColours) {
  PopupWindowMainView view;
  EXPECT_DOUBLE_EQ(view.headerHeight(), 48);
  EXPECT_TRUE(view.drawHeader());
  EXPECT_TRUE(view.drawPopupBackground());
  EXPECT_FALSE(view.drawSolidBase());
  EXPECT_EQ(view.bgStyleType(), PopupWindowBackgroundStyle::style_1);
  EXPECT_EQ(view.headerColor(), nsColor(FigmaColor::dark_3_24percents));
  // The two radii are held separately but must start equal; setCornerRadius later has to change
  // them together.
  EXPECT_DOUBLE_EQ(view.cornerRadius(), 24);
  EXPECT_DOUBLE_EQ(view.clipCornerRadius(), 24);
  EXPECT_EQ(view.frameColor(), nsColor(FigmaColor::vsl_stroke_gradientcomponent0));
  EXPECT_DOUBLE_EQ(view.frameWidth(), 1.0);
  EXPECT_FALSE(view.gradientBorderConfig().has_value());
}

TEST(PopupWindowMainView, ASolidBaseWithoutTheImageIsAPlainFill) {
  PopupWindowMainView view;
  view.resize(200, 120);
  // The image background and the header are on by default and would paint over the base. With both
  // off, the centre pixel (100, 60) shows the fill alone.
  view.setDrawPopupBackground(false);
  view.setDrawSolidBase(true);
  view.setDrawHeader(false);
  const QImage image = rendered(view);
  EXPECT_EQ(image.pixelColor(100, 60), ColorExtra::colorWithHexString(QStringLiteral("1E3047")));
  // With a radius of 24 the corner arc is centred on (24, 24). The middle of pixel (1, 1) lies
  // about 31.8 away from there, outside the arc.
  EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << "the rounded corner is clipped away";
}

TEST(PopupWindowMainView, TheHeaderBandIsDrawnInItsColourAcrossTheTop) {
  PopupWindowMainView view;
  view.resize(200, 120);
  // With the image off, and the solid base off by default, the area under the band stays
  // transparent. The band is 48 high, so y = 24 is its middle and y = 80 lies below it.
  view.setDrawPopupBackground(false);
  view.setHeaderColor(QColor(Qt::red));
  const QImage image = rendered(view);
  EXPECT_EQ(image.pixelColor(100, 24), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(100, 80).alpha(), 0);
}

TEST(PopupWindowMainView, TheBorderKeepsItsColourWhenSetToNoneAndTheRadiusChangesBoth) {
  PopupWindowMainView view;
  view.setSolidBorder(QColor(Qt::green));
  // Passing no colour must leave the last one in place, so green is still reported rather than the
  // design colour.
  view.setSolidBorder(std::nullopt);
  EXPECT_EQ(view.frameColor(), QColor(Qt::green));
  view.setCornerRadius(18);
  EXPECT_DOUBLE_EQ(view.clipCornerRadius(), 18);
  EXPECT_DOUBLE_EQ(view.cornerRadius(), 18);
}

TEST(PopupWindowBackgroundStyleImage, EachStyleHasItsImageAndRawName) {
  EXPECT_EQ(PopupWindowBackgroundStyleImage::backgroundImageName(PopupWindowBackgroundStyle::style_1), "popup_fill");
  EXPECT_EQ(PopupWindowBackgroundStyleImage::backgroundImageName(PopupWindowBackgroundStyle::style_2), "pp_fill");
  EXPECT_EQ(PopupWindowBackgroundStyleImage::styleFromRawValue("style_2"), PopupWindowBackgroundStyle::style_2);
  // An unknown raw name gives a result that tests false; it does not fall back to one of the
  // styles.
  EXPECT_FALSE(PopupWindowBackgroundStyleImage::styleFromRawValue("style_3"));
  EXPECT_EQ(PopupWindowBackgroundStyleImage::rawValue(PopupWindowBackgroundStyle::style_1), "style_1");
}

TEST(PopupWindowBackgroundVC, PassesItsHeaderHeightToTheMainViewWhenLoaded) {
  PopupWindowBackgroundVC controller(64);
  // Construction only stores the header height. The first call of view() builds the widgets, which
  // is why mainView() and adaptiveBlend() are examined after it.
  EXPECT_FALSE(controller.isViewLoaded());
  QWidget* view = controller.view();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(controller.mainView(), nullptr);
  EXPECT_DOUBLE_EQ(controller.mainView()->headerHeight(), 64);
  EXPECT_DOUBLE_EQ(controller.viewCornerRadius(), 24);
  // The blending background lies under the main view, rounded alike.
  ASSERT_NE(controller.adaptiveBlend(), nullptr);
  EXPECT_EQ(controller.adaptiveBlend()->parentWidget(), view);
  // Qt paints sibling widgets in the order of the parent's child list, so the lower index is the
  // one that lies beneath.
  EXPECT_LT(view->children().indexOf(controller.adaptiveBlend()), view->children().indexOf(controller.mainView()));
  EXPECT_DOUBLE_EQ(controller.adaptiveBlendCornerRadius(), 24);
  EXPECT_DOUBLE_EQ(controller.adaptiveBlend()->contentView()->cornerRadius(), 24);
}

TEST(OlderLinkButtons, ANewTitleKeepsTheColourAndTheUnderline) {
  LinkButton link;
  link.awakeFromNib();
  // The title is replaced after awakeFromNib has run, so the new text has to take over the colour
  // and underline already set up.
  link.setTitle(QStringLiteral("Open the help"));
  EXPECT_EQ(link.titleColor(), ColorExtra::properColorWithRed(50 / 255.0, 105 / 255.0, 156 / 255.0, 1));
  EXPECT_TRUE(link.isTitleUnderlined());
  DarkBlueUnderlineTitleButton dark;
  dark.setTitle(QStringLiteral("More"));
  EXPECT_EQ(dark.titleColor(), ColorExtra::properColorWithRed(46 / 255.0, 108 / 255.0, 182 / 255.0, 1));
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(ThemedButtons, TheSegmentButtonSwitchesLooksOnEveryAssignment) {
  SegmentButton button;
  button.setTitle(QStringLiteral("Biggest Files"));
  button.awakeFromNib();
  // One reference is kept for the whole test. It sees the later looks only because the button
  // alters its style object in place; a button that swapped the object would leave this reference
  // dangling.
  const auto& style = *button.style();
  EXPECT_EQ(style.textColor(), nsColor(FigmaColor::text_caption2_78percents));
  EXPECT_EQ(style.font()->weight(), textStyleData(FigmaTextStyle::style25).font().weight());
  EXPECT_DOUBLE_EQ(style.headIndent(), 10);
  EXPECT_DOUBLE_EQ(style.tailIndent(), 10);
  EXPECT_FLOAT_EQ(style.fontBaselineOffset(), 1.0f);
  // The second round assigns a value the button already has, and must end in the same look as the
  // first.
  for (int time = 0; time < 2; ++time) {
    button.setIsSelected(true);
    EXPECT_TRUE(button.isSelected());
    EXPECT_EQ(style.textColor(), nsColor(FigmaColor::text_main_100percents));
    EXPECT_EQ(style.alternateTextColor(), nsColor(FigmaColor::text_main_100percents));
    EXPECT_EQ(style.font()->weight(), textStyleData(FigmaTextStyle::style24).font().weight());
  }
  button.setIsSelected(false);
  EXPECT_EQ(style.textColor(), nsColor(FigmaColor::text_caption2_78percents));
}

TEST(ThemedButtons, ShowInFinderIsLinkBlueAndDarkerWhilePressed) {
  ShowInFinderButton button;
  button.setTitle(QStringLiteral("Show in File Manager"));
  button.awakeFromNib();
  EXPECT_EQ(button.style()->textColor(), nsColor(FigmaColor::blue_link));
  EXPECT_EQ(button.style()->alternateTextColor(), nsColor(FigmaColor::blue_link_click));
  EXPECT_FLOAT_EQ(button.style()->fontBaselineOffset(), -0.5f);
  // The next line dereferences the optional, so the test has to stop here if no cursor is set.
  ASSERT_TRUE(button.useCursor().has_value());
  EXPECT_EQ(button.useCursor()->shape(), Qt::PointingHandCursor);
}

TEST(ThemedButtons, TheMainActionButtonDimsItsTitleWhenDisabled) {
  RemoveAndReviewButton button;
  button.setTitle(QStringLiteral("Review and Remove"));
  button.awakeFromNib();
  EXPECT_EQ(button.style()->textColor(), nsColor(FigmaColor::text_main_100percents));
  EXPECT_DOUBLE_EQ(button.style()->headIndent(), 20);
  button.setEnabled(false);
  EXPECT_EQ(button.style()->textColor(), nsColor(FigmaColor::text_disable_40percents));
  // The disabled look comes from the text colour alone. An alpha below 1.0 would fade the title on
  // top of the colour's own dimming.
  EXPECT_DOUBLE_EQ(button.style()->alphaValueForDisabledState(), 1.0);
  // Applying the modifiers while the button is disabled must leave three of them in the list and
  // must not bring back the enabled colour.
  button.applyStandardTypeModifiers();
  EXPECT_EQ(button.stateModifiers().size(), 3u);
  EXPECT_EQ(button.style()->textColor(), nsColor(FigmaColor::text_disable_40percents));
}

TEST(ThemedButtons, TitlesFollowTheirTextStyle) {
  ViewMoreBtn viewMore;
  viewMore.awakeFromNib();
  EXPECT_EQ(viewMore.style()->font()->pixelSize(), 13);
  EXPECT_EQ(viewMore.style()->font()->weight(), QFont::Medium);
  EXPECT_FLOAT_EQ(*viewMore.style()->kern(), -0.3f);

  CustomButtonStyle style;
  customButtonStyle(FigmaTextStyle::style0)->apply(style);
  const TextStyleData& data = textStyleData(FigmaTextStyle::style0);
  EXPECT_EQ(style.font()->pixelSize(), data.font().pixelSize());
  // The kern a button gets is the text style's own value plus a correction for that style, so
  // comparing with data.kern() alone would not do.
  EXPECT_FLOAT_EQ(*style.kern(), *data.kern() + kernCorrection(FigmaTextStyle::style0));
}

}  // namespace
