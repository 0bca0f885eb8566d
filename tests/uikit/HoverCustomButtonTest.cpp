/*
 * Drives a hover button with real pointer moves, window activation and enabling, then reads back
 * its hover flag, its state and its look. Each state is given its own text colour, so the colour
 * that shows tells which state's modifier was applied last. The fixture puts a fresh button in an
 * active window with the pointer elsewhere, so a test begins in the normal state. Later tests do
 * the same with images, frozen styles, notifications from other windows, hiding, and a button
 * scrolled out of view.
 */
#include <gtest/gtest.h>

#include <QScrollArea>

#include "WidgetTestSupport.h"
#include "runtime/NotificationCenter.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/ResourceImages.h"

namespace {

using Modifier = CustomButtonStyleDefaultModifier;
using State = HoverCustomButton::State;

// Wraps one text colour as a state modifier. It sets nothing but the colour, so shownColour() is
// enough to tell which state's modifier was applied.
CustomButtonStyleModifierRef colour(Qt::GlobalColor color) {
  return CustomButtonStyle::compoundModifier({Modifier::textColor(color)});
}

// A hover button in an active window, away from the pointer, whose states
// show as text colours.
struct HoverFixture : ::testing::Test {
  ShownWindow window{QSize(400, 300)};
  // Created as a child of the window, whose Qt ownership frees it, so tests must not delete it.
  HoverCustomButton* button = nullptr;

  void SetUp() override {
    window.activate();
    button = new HoverCustomButton(window.get());
    button->setTitle(QStringLiteral("Scan"));
    button->setGeometry(50, 50, 100, 30);
    button->show();
    button->awakeFromNib();
    // (300, 250) lies outside the button, which covers x 50 to 149 and y 50 to 79, so no test
    // starts hovered.
    movePointer(*window, QPoint(300, 250));
  }

  void useColourPerState() { button->setStyleModifiers(colour(Qt::gray), colour(Qt::blue), colour(Qt::lightGray)); }
  QColor shownColour() const { return button->style()->textColor(); }
  // (100, 65) is the middle of the 100 x 30 button placed at (50, 50).
  void pointerOnButton() { movePointer(*window, QPoint(100, 65)); }
  void pointerAway() { movePointer(*window, QPoint(300, 250)); }
};

TEST_F(HoverFixture, TheHoverLookFollowsThePointerWhileTheWindowIsKey) {
  useColourPerState();
  EXPECT_EQ(button->currentState(), State::normal);
  EXPECT_EQ(shownColour(), QColor(Qt::gray));

  pointerOnButton();
  EXPECT_TRUE(button->isHovered());
  EXPECT_EQ(button->currentState(), State::hovered);
  EXPECT_EQ(shownColour(), QColor(Qt::blue));

  pointerAway();
  EXPECT_FALSE(button->isHovered());
  EXPECT_EQ(shownColour(), QColor(Qt::gray));
}

TEST_F(HoverFixture, ThePointerEnteringAButtonOfAnInactiveWindowDoesNotHoverIt) {
  useColourPerState();
  const auto other = activateOtherWindow();
  pointerOnButton();
  EXPECT_FALSE(button->isHovered());
  EXPECT_EQ(button->currentState(), State::normal);
  EXPECT_EQ(shownColour(), QColor(Qt::gray));
}

TEST_F(HoverFixture, AButtonWithoutModifiersKeepsTheCustomLookInEveryState) {
  // No state modifiers are set here, so the changes of state below have nothing to apply and the
  // dark red must survive them all.
  button->apply(Modifier::textColor(Qt::darkRed));
  pointerOnButton();
  button->setEnabled(false);
  button->setEnabled(true);
  pointerAway();
  EXPECT_EQ(shownColour(), QColor(Qt::darkRed));
}

TEST_F(HoverFixture, AnAbsentModifierKeepsTheEarlierOneAndAStateWithoutOneUsesTheNormalOne) {
  // A null argument leaves the stored modifier as it was. The second call passes null for hovered,
  // and the blue from the first call still shows under the pointer.
  button->setStyleModifiers(nullptr, colour(Qt::blue), nullptr);
  button->setStyleModifiers(colour(Qt::gray), nullptr, colour(Qt::lightGray));
  pointerOnButton();
  EXPECT_EQ(shownColour(), QColor(Qt::blue)) << "the earlier hovered modifier stays";

  HoverCustomButton plain(window.get());
  plain.setGeometry(200, 50, 100, 30);
  plain.show();
  plain.awakeFromNib();
  plain.setStyleModifiers(colour(Qt::gray), nullptr, nullptr);
  // Red serves as a marker on top of the normal gray. Only applying the normal modifier again on
  // hover can bring the gray back, which tells a real fallback from a look left untouched.
  plain.apply(Modifier::textColor(Qt::red));
  movePointer(*window, QPoint(250, 65));
  ASSERT_TRUE(plain.isHovered());
  EXPECT_EQ(plain.style()->textColor(), QColor(Qt::gray)) << "hovered without its own modifier: the normal one";
}

TEST_F(HoverFixture, DisablingAHoveredButtonShowsTheDisabledLookAndKeepsTheHoverFlag) {
  useColourPerState();
  pointerOnButton();
  // Disabled wins over hovered in currentState(), but the hover flag stays set. Enabling the
  // button therefore returns to blue without another pointer move.
  button->setEnabled(false);
  EXPECT_EQ(button->currentState(), State::disabled);
  EXPECT_EQ(shownColour(), QColor(Qt::lightGray));
  EXPECT_TRUE(button->isHovered());
  button->setEnabled(true);
  EXPECT_EQ(shownColour(), QColor(Qt::blue));

  // Replaces the whole set of modifiers instead of merging into it. Were the earlier light gray
  // kept for the disabled state, it would show below in place of the gray.
  button->setStateModifiers({{State::normal, colour(Qt::gray)}});
  button->setEnabled(false);
  EXPECT_EQ(shownColour(), QColor(Qt::gray)) << "disabled without its own modifier: the normal one";
}

TEST_F(HoverFixture, WithStylesFrozenHoveringChangesTheFlagButNotTheLook) {
  useColourPerState();
  // Freezing holds back only the look. The hover flag is still tracked, so unfreezing can catch up
  // with the state reached meanwhile.
  button->setStyleChangeable(false);
  pointerOnButton();
  EXPECT_TRUE(button->isHovered());
  EXPECT_EQ(shownColour(), QColor(Qt::gray));
  button->setStyleChangeable(true);
  EXPECT_EQ(shownColour(), QColor(Qt::blue)) << "unfreezing applies the current state's look at once";
}

TEST_F(HoverFixture, FreezingStylesStopsThePressedImage) {
  QPixmap pixmap(6, 6);
  pixmap.fill(Qt::red);
  const QIcon normal(pixmap);
  // Refilling the pixmap does not change the first icon, because QPixmap is implicitly shared and
  // detaches on write. The two icons stay red and blue.
  pixmap.fill(Qt::blue);
  const QIcon pressed(pixmap);
  button->setWithImage(normal, normal, pressed);
  button->setStyleChangeable(false);
  // QIcon has no equality operator, so cache keys are compared: copies of one icon share a key,
  // and icons built separately differ. Equal keys mean the pressed image has given way to the
  // normal one.
  EXPECT_EQ(button->alternateImage().cacheKey(), button->image().cacheKey());
}

TEST_F(HoverFixture, NamedImagesGiveTheNormalHoverAndPressedImages) {
  pointerOnButton();
  button->setImages(QStringLiteral("testButton"));
  EXPECT_EQ(button->image().cacheKey(), ResourceImages::imageNamed(QStringLiteral("testButton")).cacheKey())
      << "the normal image shows at once, even under the pointer";
  EXPECT_EQ(button->alternateImage().cacheKey(),
            ResourceImages::imageNamed(QStringLiteral("testButton_click")).cacheKey());
  // The hover image is not shown until the next entry, so the pointer has to leave and come back
  // before the "_hover" image can be expected.
  pointerAway();
  pointerOnButton();
  EXPECT_EQ(button->image().cacheKey(), ResourceImages::imageNamed(QStringLiteral("testButton_hover")).cacheKey());

  button->setImages(QStringLiteral("noSuchImage"));
  EXPECT_TRUE(button->image().isNull()) << "a missing image clears it";
}

TEST_F(HoverFixture, SettingImagesReplacesTheNormalAndHoveredModifiersButNotTheDisabledOne) {
  useColourPerState();
  const auto disabled = button->stateModifiers().at(State::disabled);
  // Even an empty set of images installs new normal and hovered modifiers. The disabled one is
  // compared by pointer to show that it is the same object as before.
  button->set(HoverCustomButton::ImagesSet{});
  EXPECT_NE(button->stateModifiers().at(State::normal), nullptr);
  EXPECT_EQ(button->stateModifiers().at(State::disabled), disabled);
  button->apply(Modifier::textColor(Qt::red));
  pointerOnButton();
  EXPECT_EQ(shownColour(), QColor(Qt::red)) << "the image-only modifiers name no colour any more";
}

TEST_F(HoverFixture, AnotherWindowBecomingKeyEndsTheHover) {
  useColourPerState();
  pointerOnButton();
  ASSERT_TRUE(button->isHovered());

  QWidget unrelated;
  // The notification carries the window it is about, and the button must ignore one that names a
  // window other than its own.
  NotificationCenter::defaultCenter().post(KeyWindowNotifications::kDidResignKey,
                                           KeyWindowNotifications::object(&unrelated));
  EXPECT_TRUE(button->isHovered()) << "a notification of another window changes nothing";

  const auto other = activateOtherWindow();
  EXPECT_FALSE(button->isHovered());
  EXPECT_EQ(shownColour(), QColor(Qt::gray));
}

TEST_F(HoverFixture, HidingAndShowingRecomputesTheHoverOnlyWhenAsked) {
  useColourPerState();
  // The pass without a reset runs first and leaves the button hovered with the pointer elsewhere.
  // The pointerAway() at the end of the pass clears that, so the second pass starts clean.
  for (const bool reset : {false, true}) {
    pointerOnButton();
    ASSERT_TRUE(button->isHovered());
    button->setResetHoverOnHiding(reset);
    button->hide();
    // The pointer moves away while the button is hidden, so the flag it had on hiding is out of
    // date when it is shown. Without the reset it stays true and blue; with it, it becomes false
    // and gray.
    placePointer(window->mapToGlobal(QPoint(300, 250)));
    button->show();
    EXPECT_EQ(button->isHovered(), !reset) << reset;
    EXPECT_EQ(shownColour(), reset ? QColor(Qt::gray) : QColor(Qt::blue)) << reset;
    pointerAway();
  }
}

TEST_F(HoverFixture, APartScrolledOutOfSightDoesNotCountAsHovered) {
  useColourPerState();
  auto* scrollArea = new QScrollArea(window.get());
  scrollArea->setGeometry(0, 100, 200, 100);
  auto* content = new QWidget;
  content->resize(200, 400);
  auto* hidden = new HoverCustomButton(content);
  hidden->setGeometry(10, 150, 100, 30);  // below the visible 100 pixels
  hidden->awakeFromNib();
  scrollArea->setWidget(content);
  scrollArea->show();
  QCoreApplication::processEvents();

  // The point is inside the button's own rectangle, but at y 150 + 10 = 160 of the content, past
  // the 100 pixels the scroll area can show. A test against the button's bounds alone would
  // wrongly call it hovered.
  placePointer(hidden->mapToGlobal(QPoint(20, 10)));
  hidden->updateHoverState();
  EXPECT_FALSE(hidden->isHovered());
  EXPECT_EQ(hidden->currentState(), State::normal);
}

}  // namespace
