/*
 * Moves a simulated pointer over a text field and checks how the field restyles its text, lifts,
 * and sends its action. Two styles differ only in colour, so the colour of the shown text tells
 * which of them was applied last. The fixture sets the text and both styles before it wakes the
 * field, because waking already styles the text for the current pointer position. The tests then
 * change one condition at a time, such as tracking, the active window or visibility.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "WidgetTestSupport.h"
#include "uikit/ClickableHoverableTextfield.h"

namespace clickable_field_test {

// Marks the text it styles with its colour; "<" is its only markup
// character, written "&lt;" when escaped.
class ColourStyle : public AttributedStringGenerator {
 public:
  explicit ColourStyle(QColor colour) : colour_(colour) {}
  AttributedString convert(const QString& markup) const override {
    QString text = markup;
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    QTextCharFormat format;
    format.setForeground(colour_);
    return {text, {QTextLayout::FormatRange{0, int(text.size()), format}}};
  }
  // Reverses convert(): "a<b" becomes "a&lt;b" here and "a<b" again there. Text that is escaped
  // once before each conversion thus survives any number of restyles.
  QString escape(const QString& text) const override {
    QString escaped = text;
    return escaped.replace(QStringLiteral("<"), QStringLiteral("&lt;"));
  }

 private:
  QColor colour_;
};

const QColor kMain(Qt::darkGray);
const QColor kHover(Qt::blue);

// The colour the field's text is shown in; none for plain text.
std::optional<QColor> shownColour(const ClickableHoverableTextfield& field) {
  // Looking at the first format is enough, because ColourStyle puts a single range over the whole
  // text.
  const auto& formats = field.attributedStringValue().formats;
  if (formats.isEmpty()) return std::nullopt;
  return formats.first().format.foreground().color();
}

// Counts the presses that reach the view behind the field.
class PressCountingView : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;

 protected:
  // Qt passes a press on to the parent widget when the child ignores it, so this counts the
  // presses that the field let through.
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The field is a child of the view behind it, and that view a child of the window. The raw
// pointers therefore own nothing: Qt deletes both widgets along with their parent.
struct FieldFixture : ::testing::Test {
  ShownWindow window{QSize(300, 200)};
  PressCountingView* behind = nullptr;
  ClickableHoverableTextfield* field = nullptr;

  void SetUp() override {
    window.activate();
    // Parks the pointer outside the later field before that exists, so that waking finds it
    // elsewhere.
    movePointer(*window, QPoint(290, 190));
    behind = new PressCountingView(window.get());
    behind->setGeometry(0, 0, 200, 100);
    field = new ClickableHoverableTextfield(behind);
    field->setStringValue(QStringLiteral("12.5 MB"));
    field->setGeometry(20, 40, 80, 20);
    field->setMainStyle(std::make_shared<ColourStyle>(kMain));
    field->setHoveredStyle(std::make_shared<ColourStyle>(kHover));
    behind->show();
    field->awakeFromNib();
    // Delivers the pending show and pointer events now, so they cannot change the hover state in
    // the middle of a test.
    QCoreApplication::processEvents();
  }

  // The view starts at the window's origin, so the field covers x 20 to 100 and y 40 to 60 in
  // window coordinates, and (30, 50) lies inside.
  void pointAtField() { movePointer(*window, QPoint(30, 50)); }
  void pointAway() { movePointer(*window, QPoint(290, 190)); }
};

TEST_F(FieldFixture, ThePointerSwitchesBetweenTheMainAndTheHoverStyle) {
  EXPECT_EQ(shownColour(*field), kMain) << "waking styles the text for a pointer elsewhere";
  pointAtField();
  EXPECT_TRUE(field->hovered());
  EXPECT_EQ(shownColour(*field), kHover);
  EXPECT_EQ(field->stringValue(), "12.5 MB");
  pointAway();
  EXPECT_FALSE(field->hovered());
  EXPECT_EQ(shownColour(*field), kMain);
}

TEST_F(FieldFixture, WithoutAStyleForTheStateTheShownTextStaysAsItWas) {
  field->setHoveredStyle(nullptr);
  pointAtField();
  EXPECT_TRUE(field->hovered());
  EXPECT_EQ(shownColour(*field), kMain);
  // With both styles gone, the leave has nothing to apply, and the new text stays without formats.
  field->setMainStyle(nullptr);
  field->setStringValue(QStringLiteral("plain"));
  pointAway();
  EXPECT_EQ(field->attributedStringValue(), (AttributedString{QStringLiteral("plain"), {}}));
}

TEST_F(FieldFixture, APlainTextKeepsItsMarkupCharactersThroughEveryRestyle) {
  field->setStringValue(QStringLiteral("a<b"));
  pointAtField();
  pointAway();
  pointAtField();
  EXPECT_EQ(field->stringValue(), "a<b");
}

TEST_F(FieldFixture, TrackingOffIgnoresEntryButALeaveStillEndsTheHover) {
  pointAtField();
  // Switched off during a hover: the leave below must still be handled, or the field would keep
  // its hover look.
  field->setTrackingEnabled(false);
  pointAway();
  EXPECT_FALSE(field->hovered());
  EXPECT_EQ(shownColour(*field), kMain);
  pointAtField();
  EXPECT_FALSE(field->hovered());
  EXPECT_EQ(shownColour(*field), kMain);
}

TEST_F(FieldFixture, ThePointerCountsOnlyInTheActiveWindow) {
  // Kept in a variable so that the other window still exists, and stays active, while the pointer
  // moves.
  const auto other = activateOtherWindow();
  pointAtField();
  EXPECT_FALSE(field->hovered());
  EXPECT_EQ(shownColour(*field), kMain);
}

TEST_F(FieldFixture, APressSendsTheActionUnlessDisabledAndNeverReachesTheViewBehind) {
  QSignalSpy clicks(field, &ClickableHoverableTextfield::clicked);
  const std::tuple<bool, Qt::MouseButton, int> cases[] = {
      {false, Qt::LeftButton, 1}, {true, Qt::LeftButton, 0}, {false, Qt::RightButton, 0}};
  for (const auto& [disabled, button, expected] : cases) {
    clicks.clear();
    field->setDisabled(disabled);
    QTest::mouseClick(field, button, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), expected) << disabled << " " << button;
  }
  // Covers all three presses above: even the ones that send no action stop at the field.
  EXPECT_EQ(behind->presses, 0);
}

TEST_F(FieldFixture, AHoveredFieldLiftsByOnePixelFromItsRestingTop) {
  field->setOriginYNumber(40);
  pointAtField();
  EXPECT_EQ(field->y(), 39);
  pointAway();
  EXPECT_EQ(field->y(), 40);
}

TEST_F(FieldFixture, HidingEndsTheHoverAndTheCursorIsTheFieldsOwn) {
  pointAtField();
  field->hide();
  EXPECT_FALSE(field->hovered());
  EXPECT_EQ(shownColour(*field), kMain);
  field->setUseCursor(QCursor(Qt::PointingHandCursor));
  EXPECT_EQ(field->cursor().shape(), Qt::PointingHandCursor);
  // Qt sets WA_SetCursor while a widget has a cursor of its own, so a cleared flag shows that the
  // cursor was removed and not replaced by an arrow.
  field->setUseCursor(std::nullopt);
  EXPECT_FALSE(field->testAttribute(Qt::WA_SetCursor));
}

}  // namespace clickable_field_test
