/*
 * Checks the popover that tells why an item could not be removed, from its text to its place on
 * screen. Width and wording are tested on a bare controller, without a window. Placement, arrow
 * and closing need a shown host window, whose button rectangle is given in window coordinates.
 * Popovers are held in QPointers, which turn null when the widget is destroyed, so a test can wait
 * for one to be really gone. The last test moves a content view between frames to check the
 * background it brings along.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QTest>
#include <QWidget>

#include "EventLoop.h"
#include "foundation/Error.h"
#include "selected/RemoveErrorController.h"
#include "selected/RemoveErrorControllerBgView.h"
#include "selected/RemoveErrorPopover.h"
#include "selected/RemoveErrorPopoverContentView.h"
#include "uikit/AttributedTextField.h"

namespace {

// The popover may already have been destroyed, in which case the QPointer is null and so is the
// answer. Callers have to expect a null controller.
RemoveErrorController* popoverController(const QPointer<QWidget>& popover) {
  return popover ? popover->findChild<RemoveErrorController*>() : nullptr;
}

// Stands in with a marker text when the popover, its controller or its text field is missing, so a
// comparison fails with a readable message instead of a crash.
QString shownDescription(const QPointer<QWidget>& popover) {
  RemoveErrorController* controller = popoverController(popover);
  return controller && controller->descriptionTextField ? controller->descriptionTextField->stringValue()
                                                        : QStringLiteral("<no popover>");
}

// A shown window with room above its status button for the popover.
struct PopoverHost {
  PopoverHost() {
    window.setGeometry(100, 100, 500, 260);
    window.show();
    // A constructor cannot use the ASSERT macros, since they return from the function with a
    // value-less return. A window that never shows up is therefore reported, and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget window;
  const QRect statusButton{240, 200, 20, 20};
};

// Counts pieces, not code units: 119 of the eight-unit emoji give a QString of 952 units.
QString repeated(const QString& piece, int times) {
  QString text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

TEST(RemoveErrorPopover, WidthFollowsTheUserPerceivedLengthOfTheTrimmedText) {
  // Each piece is one character to the reader but several code units. The limit of 120 must count
  // the former: 119 letters with an accent are 238 units and still get the narrow width of 250.
  const QString combined = QStringLiteral("e\u0301");  // e + combining acute
  const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");  // one emoji, 8 code units
  const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
  const struct {
    const char* name;
    QString text;
    int width;
  } cases[] = {
      {"empty", QString(), 250},
      {"119 letters", repeated("a", 119), 250},
      {"120 letters", repeated("a", 120), 440},
      {"119 letters with combining marks", repeated(combined, 119), 250},
      {"120 letters with combining marks", repeated(combined, 120), 440},
      {"119 emoji sequences", repeated(family, 119), 250},
      {"120 flags", repeated(flag, 120), 440},
      {"119 letters and trailing line feeds", repeated("a", 119) + "\n\n", 250},
      {"a space before the line feeds stays", repeated("a", 119) + " \n\n", 440},
  };
  for (const auto& c : cases) {
    // The static calculation is checked first, then the same text through a loaded controller,
    // whose text field must really take that width. In the last two rows the line feeds are
    // trimmed off, but a space before them counts as the 120th character and widens the text to
    // 440.
    EXPECT_EQ(RemoveErrorController::descriptionWidthFor(RemoveErrorController::trimmedDescription(c.text)), c.width)
        << c.name;
    RemoveErrorController controller;
    controller.loadView();
    controller.setDescription(c.text);
    EXPECT_EQ(controller.descriptionWidth(), c.width) << c.name;
    EXPECT_EQ(controller.descriptionTextField->width(), c.width) << c.name;
  }
}

TEST(RemoveErrorPopover, ShowsTheErrorsDescriptionOrTheWarningsMessageOnly) {
  PopoverHost host;
  // The two line feeds at the end are part of the input and must be missing from the shown text.
  Error error{QStringLiteral("com.zelvane"), 1001, QStringLiteral("The item “a.txt” couldn’t be moved.\n\n"), {}};
  const QPointer<QWidget> failed = RemoveErrorPopover::showError(error, host.statusButton, &host.window);
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->isVisible());
  EXPECT_TRUE(failed->windowFlags().testFlag(Qt::Popup));
  EXPECT_EQ(shownDescription(failed), QStringLiteral("The item “a.txt” couldn’t be moved."));
  // A popup takes the mouse and keyboard input while it is open, so each is closed before the next
  // is shown.
  failed->close();

  const QPointer<QWidget> warned = RemoveErrorPopover::showWarning(
      QStringLiteral("Renamed"), QStringLiteral("“a.txt” was renamed to “a 2.txt”."), host.statusButton, &host.window);
  // The warning's title, "Renamed", is passed in but must not appear: the message alone is shown.
  EXPECT_EQ(shownDescription(warned), QStringLiteral("“a.txt” was renamed to “a 2.txt”."));
  warned->close();

  // Without a window there is nothing to attach the popover to, and the answer is null.
  EXPECT_FALSE(RemoveErrorPopover::showText(QStringLiteral("x"), host.statusButton, nullptr));
}

TEST(RemoveErrorPopover, OutsideTextShowsLiterallyInOneStyle) {
  // Tags, entities, quotes, a line break, shell syntax, a leading dash and a name whose bytes are
  // not valid UTF-8: whatever a file name can carry must come out unchanged.
  const QString texts[] = {
      QStringLiteral("Cannot remove “<b>bold</b>.txt”."),
      QStringLiteral("Cannot remove “a &lt; b &amp; c<br>d”."),
      QStringLiteral("Cannot remove \"quoted\" and 'single'."),
      QStringLiteral("Cannot remove “line\nbreak”."),
      QStringLiteral("Cannot remove “$(rm -rf ~)” or `id`."),
      QStringLiteral("-rf --help"),
      QStringLiteral("Cannot remove “") + QFile::decodeName(QByteArray("caf\xE9\xFF.txt")) + QStringLiteral("”."),
  };
  for (const QString& text : texts) {
    RemoveErrorController controller;
    controller.loadView();
    controller.setDescription(text);
    const AttributedString shown = controller.descriptionTextField->attributedStringValue();
    EXPECT_EQ(shown.text, text);
    // One run over the whole text: no part of it was taken for a tag.
    ASSERT_EQ(shown.formats.size(), 1) << text.toStdString();
    EXPECT_EQ(shown.formats[0].start, 0);
    // The run is measured in QString units, so it has to equal text.size() to cover the last
    // character too.
    EXPECT_EQ(shown.formats[0].length, text.size());
    const QFont font = shown.formats[0].format.font();
    EXPECT_EQ(font.pixelSize(), 14);
    // A tag read as markup would show as a heavier weight or as a second run.
    EXPECT_EQ(font.weight(), QFont::Medium) << text.toStdString();
  }
}

// The popover leaves the rows above its button readable: it opens below
// the button, above it only where the window has no room below, and an
// arrow on its near edge points at the button's middle.
TEST(RemoveErrorPopover, OpensBelowTheButtonWithAnArrowToItAndClosesOnAClickOutside) {
  PopoverHost host;
  // The window is 260 pixels high. A button at y 40 leaves 200 pixels below it, the one at y 230
  // leaves 10, too few for the popover.
  const struct {
    const char* name;
    QRect button;
    bool below;
  } cases[] = {
      {"a row with room below", QRect(240, 40, 20, 20), true},
      {"a row near the right edge", QRect(470, 40, 20, 20), true},
      {"the last row of a full window", QRect(240, 230, 20, 20), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<QWidget> shown = RemoveErrorPopover::showText(QStringLiteral("Failed"), c.button, &host.window);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    // The popover is a window of its own with a geometry in screen coordinates, so the button's
    // rectangle is brought there before the two are compared.
    const QRect anchor(host.window.mapToGlobal(c.button.topLeft()), c.button.size());
    const QRect frame = shown->geometry();
    if (c.below) {
      EXPECT_GT(frame.top(), anchor.bottom()) << "the row and the rows above stay uncovered";
    } else {
      EXPECT_LT(frame.bottom(), anchor.top());
    }
    const QRegion shape = shown->mask();
    ASSERT_FALSE(shape.isEmpty()) << "shaped with an arrow";
    // The button's middle in the popover's own coordinates. Near the right edge the popover may be
    // shifted left, and the arrow then has to sit off its centre to keep pointing at the button.
    const int tipX = anchor.center().x() - frame.left();
    const int nearEdge = c.below ? 0 : frame.height() - 1;
    EXPECT_TRUE(shape.contains(QPoint(tipX, c.below ? 1 : frame.height() - 2))) << "the arrow's tip at the button";
    // On the outermost row of pixels the shape has the arrow's tip and nothing 30 pixels beside
    // it. The tip itself is checked one pixel further in.
    EXPECT_FALSE(shape.contains(QPoint(tipX - 30, nearEdge))) << "the rest of the near edge is open";
    EXPECT_TRUE(shape.contains(QPoint(frame.width() / 2, frame.height() / 2)));
    shown->close();
    // Closing hides the popover at once, but its deletion needs the event loop. The wait makes
    // sure it is destroyed, not merely hidden.
    EXPECT_TRUE(processEventsUntil([&] { return shown.isNull(); }));
  }

  QPointer<QWidget> popover =
      RemoveErrorPopover::showText(QStringLiteral("Failed"), QRect(240, 40, 20, 20), &host.window);
  ASSERT_TRUE(popover);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popover));
  EXPECT_GE(popover->width(), RemoveErrorController::kShortWidth);
  // Sized while hidden, the popover is covered by its background once shown.
  const auto backgrounds = popover->findChildren<RemoveErrorControllerBgView*>(Qt::FindDirectChildrenOnly);
  // Direct children are searched, so a background nested deeper inside the content would not
  // count.
  ASSERT_EQ(backgrounds.size(), 1);
  EXPECT_EQ(backgrounds[0]->geometry(), popover->rect());

  // A click inside keeps it; one elsewhere closes it, and it goes away.
  QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(popover->width() / 2, popover->height() / 2));
  EXPECT_TRUE(popover && popover->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), popover.data());
  // Through the window system, as a real click comes.
  QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {}, QPoint(40, 240));
  EXPECT_TRUE(processEventsUntil([&] { return popover.isNull(); }));

  // Its controller closes it as well.
  popover = RemoveErrorPopover::showText(QStringLiteral("Failed"), QRect(240, 40, 20, 20), &host.window);
  popoverController(popover)->closeButtonPressed();
  EXPECT_TRUE(processEventsUntil([&] { return popover.isNull(); }));
}

TEST(RemoveErrorPopover, LaysOneBackgroundUnderTheFrameItFirstEnters) {
  QFrame first;
  QFrame second;
  first.resize(200, 100);
  // Qt holds back resize events for hidden widgets, so the frame must be shown for the background
  // to follow the resize further down.
  first.show();
  auto* label = new QWidget(&first);
  RemoveErrorPopoverContentView content;
  EXPECT_EQ(content.backgroundView(), nullptr) << "no frame yet";

  content.setParent(&first);
  RemoveErrorControllerBgView* background = content.backgroundView();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->parentWidget(), &first);
  // Qt stacks sibling widgets in the order of children(), with the first at the bottom. The label
  // was there before the content came, so the background had to be put under it, not just added.
  EXPECT_EQ(first.children().indexOf(background), 0) << "below every other child";
  EXPECT_GT(first.children().indexOf(label), 0);
  EXPECT_EQ(background->geometry(), first.rect());
  first.resize(300, 150);
  EXPECT_EQ(background->geometry(), first.rect()) << "it grows with the frame";

  content.setParent(&second);
  content.setParent(&first);
  // Going to another frame and back neither moves the background nor makes a second one: it
  // belongs to the first frame entered.
  EXPECT_EQ(content.backgroundView(), background);
  EXPECT_EQ(first.findChildren<RemoveErrorControllerBgView*>().size(), 1);
  EXPECT_TRUE(second.findChildren<RemoveErrorControllerBgView*>().isEmpty());
  content.setParent(nullptr);
}
