/*
 * Checks how a button measures, refreshes and wakes, and how it reacts to being disabled, to
 * modifiers and to cursor and tracking settings. Waking with awakeFromNib() is the turning point:
 * before it, settings are merely stored, and afterwards changes to the title, style or enabled
 * state refresh the look at once. Size tests compare the button with its bare text size plus the
 * parts added by hand. A counting subclass shows when measuring and refreshing really happen.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include "WidgetTestSupport.h"
#include "uikit/ButtonTitleLayout.h"
#include "uikit/ButtonWithPointingHandCursor.h"
#include "uikit/CustomButton.h"
#include "uikit/CustomButtonImageModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"

namespace {

using Modifier = CustomButtonStyleDefaultModifier;

QIcon imageOfSize(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::darkCyan);
  return QIcon(pixmap);
}

// A woken button that counts how often it measures and refreshes.
class CountingButton : public CustomButton {
 public:
  using CustomButton::CustomButton;
  // Both overrides count and then pass the call on, so the button behaves as usual. The counter is
  // mutable because this method is const.
  QSizeF contentSize(const AttributedString& title) const override {
    ++measured;
    return CustomButton::contentSize(title);
  }
  void updateAppearance() override {
    ++refreshed;
    CustomButton::updateAppearance();
  }
  using CustomButton::contentSize;
  mutable int measured = 0;
  int refreshed = 0;
};

// Measures the bare text with the button's current attributes, so the padding, indents and image
// that the button adds can be calculated separately.
QSizeF textSize(const CustomButton& button, const QString& title) {
  return ButtonTitleLayout::size(button.attributedTitle(title), button.font());
}

TEST(CustomButton, ContentSizeIsTheTextWithPaddingIndentsIncreaseAndMinimumWidth) {
  CustomButton button;
  button.setTitle(QStringLiteral("Remove"));
  button.awakeFromNib();
  const QSizeF text = textSize(button, QStringLiteral("Remove"));
  // Ensures that real text was measured; with a width near zero the sums below would prove little.
  ASSERT_GT(text.width(), 10);

  // The button adds 4 to the text width and rounds up at the end: a text 40.3 wide would give 44.3
  // and so 45. The height is rounded but gets no padding.
  const double plain = std::ceil(text.width() + 4);
  EXPECT_EQ(button.contentSize(QStringLiteral("Remove")), QSizeF(plain, std::ceil(text.height())));

  button.apply(Modifier::textMargin(10, 10));
  EXPECT_EQ(button.contentSize(QStringLiteral("Remove")).width(), std::ceil(text.width() + 4 + 20));
  button.style()->setHorizontalContentSizeIncrease(30);
  EXPECT_EQ(button.contentSize(QStringLiteral("Remove")).width(), std::ceil(text.width() + 4 + 20 + 30));
  // The minimum is not added but replaces a smaller width. The text with its additions comes to 4
  // + 20 + 30 = 54 above the bare text, less than the 200 asked for here, so the minimum wins.
  button.style()->setMinContentWidth(std::ceil(text.width()) + 200);
  EXPECT_EQ(button.contentSize(QStringLiteral("Remove")).width(), std::ceil(text.width()) + 200);
  EXPECT_EQ(button.contentSize(QStringLiteral("Remove")).height(), std::ceil(text.height()))
      << "the style never changes the height";
}

TEST(CustomButton, TheImageCombinesWithTheTitleByItsPosition) {
  CustomButton button;
  button.awakeFromNib();
  QFont font = button.font();
  font.setPixelSize(12);
  button.setFont(font);
  button.setImage(imageOfSize(QSize(16, 16)));
  const QString title = QStringLiteral("Scan");
  const QSizeF text = textSize(button, title);
  // The padding belongs to the title, so it is part of w but does not appear in the case with the
  // image alone.
  const double w = text.width() + 4;
  const double h = text.height();
  struct Case {
    ButtonImagePosition position;
    QSizeF expected;
  };
  // Side by side, the widths add up and the taller part sets the height; stacked, the heights add
  // up and the wider part sets the width. Overlapping takes the larger value both ways.
  const std::vector<Case> cases = {
      {ButtonImagePosition::noImage, {w, h}},
      {ButtonImagePosition::imageOnly, {16, 16}},
      {ButtonImagePosition::imageLeft, {w + 16, std::max(h, 16.0)}},
      {ButtonImagePosition::imageRight, {w + 16, std::max(h, 16.0)}},
      {ButtonImagePosition::imageLeading, {w + 16, std::max(h, 16.0)}},
      {ButtonImagePosition::imageTrailing, {w + 16, std::max(h, 16.0)}},
      {ButtonImagePosition::imageAbove, {std::max(w, 16.0), h + 16}},
      {ButtonImagePosition::imageBelow, {std::max(w, 16.0), h + 16}},
      {ButtonImagePosition::imageOverlaps, {std::max(w, 16.0), std::max(h, 16.0)}},
  };
  for (const Case& each : cases) {
    button.setImagePosition(each.position);
    // Rounds after the parts are added, as rounding each part first could come out one pixel
    // larger.
    const QSizeF expected(std::ceil(each.expected.width()), std::ceil(each.expected.height()));
    EXPECT_EQ(button.contentSize(title), expected) << static_cast<int>(each.position);
  }
}

TEST(CustomButton, TheIntrinsicSizeIsComputedOnceUntilTheNextRefresh) {
  CountingButton button;
  button.setTitle(QStringLiteral("Move"));
  button.awakeFromNib();
  // Waking may already have measured, so counting starts here.
  button.measured = 0;
  const QSize first = button.intrinsicContentSize();
  EXPECT_EQ(button.intrinsicContentSize(), first);
  // The size hint must come from the same stored size, without a further measurement.
  EXPECT_EQ(button.sizeHint(), first);
  EXPECT_EQ(button.measured, 1);

  // A new title refreshes the button and drops the stored size, so the next question measures once
  // more.
  button.setTitle(QStringLiteral("Move to another folder"));
  EXPECT_GT(button.intrinsicContentSize().width(), first.width());
  EXPECT_EQ(button.measured, 2);
}

TEST(CustomButton, ADisabledButtonIgnoresPressesAndShowsTheDisabledAlpha) {
  ShownWindow window;
  auto* button = new CustomButton(window.get());
  button->setTitle(QStringLiteral("Remove"));
  button->awakeFromNib();
  button->resize(120, 30);
  button->show();
  QSignalSpy clicks(button, &QAbstractButton::clicked);

  button->setEnabled(false);
  EXPECT_FALSE(button->isEnabled());
  // The button keeps an enabled state of its own, and calling the base class by name goes around
  // it. Since Qt still sees an enabled widget and delivers events, the button has to turn away the
  // mouse and the space key itself.
  EXPECT_TRUE(button->QWidget::isEnabled()) << "the button stays enabled for Qt";
  EXPECT_EQ(button->alphaValue(), 0.5);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(button->isDown());

  // Applied while the button is disabled, so the new alpha must show at once, without switching
  // the state again.
  button->apply(Modifier::alphaValueForDisabledState(0.25));
  EXPECT_EQ(button->alphaValue(), 0.25);

  button->setEnabled(true);
  EXPECT_EQ(button->alphaValue(), 1.0);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(clicks.count(), 1);
}

TEST(CustomButton, SettingTheSameEnabledStateTwiceRefreshesNothing) {
  CountingButton button;
  button.awakeFromNib();
  // A button that is not awake refreshes nothing, hence the waking first; the count then restarts
  // to leave out refreshes caused by waking.
  button.refreshed = 0;
  button.setEnabled(false);
  button.setEnabled(false);
  EXPECT_EQ(button.refreshed, 1);
}

TEST(CustomButton, AButtonNotYetWokenChangesItsStyleButRefreshesNothing) {
  CustomButton button;
  button.setTitle(QStringLiteral("Copy"));
  button.apply(Modifier::textColor(Qt::red));
  button.setEnabled(false);
  EXPECT_TRUE(button.attributedTitle().text.isEmpty());
  // The button is already disabled here, but its alpha stays at 1.0 until waking brings the look
  // up to date with the stored state.
  EXPECT_EQ(button.alphaValue(), 1.0);
  EXPECT_EQ(button.style()->textColor(), QColor(Qt::red));

  button.awakeFromNib();
  EXPECT_EQ(button.attributedTitle().text, QStringLiteral("Copy"));
  EXPECT_EQ(button.alphaValue(), 0.5);
}

// Its own settings give the starting look; the class's default modifier
// overrides what it names.
class ThemedButton : public CustomButton {
 public:
  using CustomButton::CustomButton;
  // Names the text colour and the kern alone, so the font, alignment and image set on the button
  // must come through.
  CustomButtonStyleModifierRef defaultStyleModifier() const override {
    return CustomButtonStyle::compoundModifier({Modifier::textColor(Qt::darkGreen), Modifier::kern(0.5f)});
  }
};

TEST(CustomButton, WakingCopiesTheButtonsSettingsThenAppliesTheDefaultModifier) {
  ThemedButton button;
  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(19);
  button.setFont(font);
  button.setAlignment(ButtonParagraphStyle::Alignment::center);
  button.setLineBreakMode(ButtonParagraphStyle::LineBreakMode::byTruncatingMiddle);
  const QIcon image = imageOfSize(QSize(10, 10));
  button.setImage(image);
  button.setTitle(QStringLiteral("Scan"));
  // Has to come after the setters: waking copies their values into the style and then runs the
  // default modifier over them. In the other order, the copy could undo what the modifier names.
  button.awakeFromNib();

  EXPECT_EQ(button.style()->font(), font);
  EXPECT_EQ(button.style()->image().cacheKey(), image.cacheKey());
  const ButtonTitleAttributes normal = ButtonTitleAttributes::from(button.attributedTitle().formats.at(0).format);
  EXPECT_EQ(normal.font, font);
  EXPECT_EQ(normal.foregroundColor, QColor(Qt::darkGreen));
  EXPECT_EQ(normal.kern, 0.5f);
  EXPECT_EQ(normal.paragraphStyle->alignment, ButtonParagraphStyle::Alignment::center);
  EXPECT_EQ(normal.paragraphStyle->lineBreakMode, ButtonParagraphStyle::LineBreakMode::byTruncatingMiddle);
}

TEST(CustomButton, TheImageModifierRefreshesTheButtonsImages) {
  CustomButton button;
  button.awakeFromNib();
  const QIcon image = imageOfSize(QSize(12, 12));
  CustomButtonImageModifier modifier;
  modifier.setImage(image);
  modifier.setAlternateImage(image);
  // Works on the button and not just on its style, so the button's own images follow without
  // another call.
  modifier.applyTo(button);
  EXPECT_EQ(button.image().cacheKey(), image.cacheKey());
  EXPECT_EQ(button.alternateImage().cacheKey(), image.cacheKey());
}

TEST(CustomButton, AUseCursorCoversTheWholeButtonUntilItIsCleared) {
  QWidget window;
  auto* button = new CustomButton(&window);
  button->setUseCursor(QCursor(Qt::PointingHandCursor));
  EXPECT_TRUE(button->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  button->setUseCursor(std::nullopt);
  // With its own cursor gone, the button shows the one of its parent, which here is the default
  // arrow.
  EXPECT_FALSE(button->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);

  ButtonWithPointingHandCursor plain;
  EXPECT_EQ(plain.cursor().shape(), Qt::PointingHandCursor);
}

TEST(CustomButton, TrackingExistsOnlyWhileSwitchedOnAndEnabled) {
  CustomButton button;
  button.resize(50, 20);
  // Tracking has not been switched on yet, so there is no area to update.
  button.updateTrackingAreas();
  EXPECT_FALSE(button.trackingArea()) << "a layout pass never creates the first area";

  button.setTrackingEnable(true);
  // Stops the test on failure, because the next line dereferences the area.
  ASSERT_TRUE(button.trackingArea());
  EXPECT_EQ(button.trackingArea()->options(), TrackingArea::mouseEnteredAndExited | TrackingArea::activeInKeyWindow);
  button.setEnabled(false);
  EXPECT_FALSE(button.trackingArea());
  // The wish to track outlasts the disabled state: enabling brings the area back without a second
  // call to setTrackingEnable().
  button.setEnabled(true);
  EXPECT_TRUE(button.trackingArea());
}

}  // namespace
