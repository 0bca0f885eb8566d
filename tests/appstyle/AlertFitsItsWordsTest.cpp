/*
 * Shows alerts with short and very long words and measures whether everything fits in the real
 * window. alertCases() gives the texts, titles and checkbox states, the fixture sets and clears
 * the shared styles, and expectFits() compares the geometry once the sheet is visible. The last
 * test starts this same program again with a scale factor of two and runs the same table there,
 * because one process cannot change its scale later.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>

#include "EventLoop.h"
#include "TempDir.h"
#include "appstyle/AlertsStylesApplyer.h"
#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AttributedTextField.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/SheetTestSupport.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindowImpl.h"

namespace {

// A path without blanks gives the layout few places to break the line, which is harder to fit than
// ordinary words.
const QString kDeepPath = QStringLiteral(
    "/home/someone/Documents/Projects/game/assets/textures/environment/forest/autumn/high-resolution");

// The line break before the second sentence is part of the text, so the needed height is more than
// the wrapped length alone suggests.
QString movedIntoItself(const QString& path) {
  return QStringLiteral(
             "The selected items could not be moved to the chosen folder because the folder \"%1\" is added to the "
             "Selected list.\nChoose another folder to move the selected items.")
      .arg(path);
}

// Many lines: more than any screen holds, so the text must scroll.
QString tallText() {
  QStringList lines;
  for (int line = 1; line <= 80; ++line) lines << QStringLiteral("Line %1 of a text far taller than the screen.").arg(line);
  return lines.join(QLatin1Char('\n'));
}

struct AlertCase {
  const char* name;
  QStringList titles;
  QString informative;
  bool checkbox;
};

std::vector<AlertCase> alertCases() {
  const QStringList shortTitles = {QStringLiteral("OK")};
  const QStringList folderTitles = {QStringLiteral("Choose another folder"), QStringLiteral("Cancel")};
  const QStringList longTitles = {QStringLiteral("Choose another destination folder"),
                                  QStringLiteral("Keep both items where they are"), QStringLiteral("Cancel")};
  const QString twoLevels = movedIntoItself(QStringLiteral("/home/someone/Projects"));
  std::vector<AlertCase> cases;
  // Five alerts, each without and with the checkbox, make ten cases. The checkbox takes room that
  // the buttons and the text must then leave free.
  for (const bool checkbox : {false, true}) {
    cases.push_back({"one short title, short text", shortTitles, QStringLiteral("Details."), checkbox});
    cases.push_back({"folder titles, two-level path", folderTitles, twoLevels, checkbox});
    cases.push_back({"folder titles, six-level path", folderTitles, movedIntoItself(kDeepPath), checkbox});
    cases.push_back({"three long titles, six-level path", longTitles, movedIntoItself(kDeepPath), checkbox});
    cases.push_back({"three long titles, a text taller than the screen", longTitles, tallText(), checkbox});
  }
  return cases;
}

ZVCustomAlertWindowImpl& windowOf(const ZVAlert& alert) {
  // The cast is to a reference, so an alert window of another class throws instead of giving a
  // null pointer.
  return dynamic_cast<ZVCustomAlertWindowImpl&>(alert.customAlertWindow());
}

// Every shown button's title fits inside the button, the buttons lie inside
// the window side by side, clear of the checkbox; the texts are whole (or
// scroll to their end) and end above the buttons; the window stays on the
// screen.
void expectFits(const ZVAlert& alert, const AlertCase& c) {
  ZVCustomAlertWindowImpl& impl = windowOf(alert);
  const QWidget& window = *alert.window();
  // Sizes are compared with the available area, which leaves out space the desktop keeps for
  // itself, such as a panel.
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_LE(window.width(), screen.width());
  EXPECT_LE(window.height(), screen.height());
  EXPECT_GE(window.width(), 642) << "the layout's width is the least";

  // Starts at the lower edge of the window and moves up to the highest button top, the limit for
  // the text block below.
  int buttonsTop = window.height();
  // Starting at -1 lets the first button sit at the left edge, and the value stays -1 if no button
  // is shown, which the check after the loop catches.
  int previousRight = -1;
  // The order matters: each shown button must lie to the right of the one before it. Hidden
  // buttons are skipped, as their old frames mean nothing.
  for (HoverCustomButton* button : {impl.firstButton(), impl.secondButton(), impl.thirdButton()}) {
    if (button->isHidden()) continue;
    const QRect frame = button->geometry();
    SCOPED_TRACE(button->title().toStdString());
    // The size hint is the room the title needs, so a narrower frame would cut it.
    EXPECT_GE(frame.width(), button->sizeHint().width()) << "the title fits inside the button";
    EXPECT_GE(frame.width(), 112);
    EXPECT_GE(frame.left(), 0);
    // QRect counts the last pixel as inside: a frame at 0 with width 100 has its right edge at 99.
    // The largest allowed edge is therefore the width minus one.
    EXPECT_LE(frame.right(), window.width() - 1);
    EXPECT_LE(frame.bottom(), window.height() - 1);
    EXPECT_GT(frame.left(), previousRight) << "buttons side by side";
    previousRight = frame.right();
    buttonsTop = std::min(buttonsTop, frame.top());
  }
  ASSERT_GE(previousRight, 0) << "a button is shown";
  if (c.checkbox) {
    const QRect box = impl.suppressionButton()->geometry();
    EXPECT_TRUE(impl.suppressionButton()->isVisible());
    for (HoverCustomButton* button : {impl.firstButton(), impl.secondButton(), impl.thirdButton()}) {
      if (!button->isHidden()) {
        EXPECT_FALSE(box.intersects(button->geometry())) << "the checkbox clear of the buttons";
      }
    }
  }

  const AttributedTextField& message = *impl.messageTextLabel();
  // The text wraps, so the height it needs depends on the width it was given. Comparing with a
  // fixed height would miss an extra line.
  EXPECT_GE(message.height(), message.heightForWidth(message.width())) << "the whole message shows";
  QScrollArea& scroller = *impl.outlets().informativeTextScrollView;
  const QRect textBlock = scroller.geometry();
  EXPECT_GE(textBlock.top(), message.geometry().bottom());
  EXPECT_LE(textBlock.bottom(), buttonsTop - 1) << "the text block ends above the buttons";
  if (c.checkbox) {
    EXPECT_LE(textBlock.bottom(), impl.suppressionButton()->geometry().top() - 1);
  }
  const AttributedTextField& informative = *impl.informativeTextLabel();
  EXPECT_EQ(informative.stringValue(), c.informative);
  // This is the full height of the label inside the scroll area, not the visible part. A long text
  // must keep its whole height and scroll, not be squeezed.
  EXPECT_GE(informative.height(), informative.heightForWidth(informative.width())) << "the text is not cut";
  EXPECT_GE(informative.width(), scroller.viewport()->width() - 1);
  const bool scrolls = informative.height() > scroller.viewport()->height();
  if (scrolls) {
    // Scrolling is the last resort: the window must first have grown to the full height of the
    // screen.
    EXPECT_EQ(window.height(), screen.height()) << "only a text taller than the screen scrolls";
    EXPECT_TRUE(scroller.verticalScrollBar()->isVisible());
    // The bar is moved to its end before the label's position is read, since scrolling moves the
    // label inside the area.
    scroller.verticalScrollBar()->setValue(scroller.verticalScrollBar()->maximum());
    const QRect shown = QRect(informative.mapTo(&scroller, QPoint(0, 0)), informative.size());
    // One pixel of difference is allowed at the lower edge.
    EXPECT_LE(shown.bottom(), scroller.viewport()->geometry().bottom() + 1) << "the end can be scrolled to";
  }
}

class AlertFitsItsWords : public ::testing::Test {
 protected:
  // The styles are held by the shared alerts manager, so they are set before each test and taken
  // away afterwards.
  void SetUp() override { AlertsStylesApplyer::applyStylesToAlers(); }
  void TearDown() override {
    ZVAlertsManager::shared().setStyles(std::nullopt);
    // Objects given to deleteLater() wait for an event loop that may not run again here. Sending
    // these events by hand destroys them before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(AlertFitsItsWords, ButtonsAndTextsFitInTheShownWindowAtThisScale) {
  // The scaled run would prove nothing if the variable had no effect, so the ratio is checked
  // first.
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0);
  }
  for (const AlertCase& c : alertCases()) {
    SCOPED_TRACE(std::string(c.name) + (c.checkbox ? ", with the checkbox" : ""));
    // The parent is declared before the alert and so outlives it, as the sheet is attached to it.
    ParentWindow parent(QSize(1000, 700));
    const auto alert = ZVAlert::make();
    alert->setMessageText(QStringLiteral("Cannot move to the chosen folder"));
    alert->setInformativeText(c.informative);
    alert->addButtons(c.titles);
    alert->setShowsSuppressionButton(c.checkbox);
    alert->beginSheet(*parent);
    // A window has no final geometry before it is shown, so measuring waits for that and then 20
    // ms more for the layout to settle.
    ASSERT_TRUE(processEventsUntil([&] { return alert->window()->isVisible(); }));
    processEventsFor(20);
    expectFits(*alert, c);
    // The sheet is ended in every round, so the next alert starts with no other one open.
    alert->endSheetModal();
  }
}

// The same table with every window drawn at twice the scale, in a program
// of its own (the scale is fixed when the application starts), on a screen
// as large as a common desktop's.
TEST(AlertFitsItsWordsAtScaleTwo, ButtonsAndTextsFitInTheShownWindow) {
  // When the whole program already runs at scale two, the test above covers this case and no
  // second process is needed.
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) GTEST_SKIP() << "already the scaled run";
  TempDir dir;
  QFile screen(QString::fromStdString(dir.file("screen.json")));
  ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
  // The size is in device pixels. At scale two it leaves 1280 by 800 for the layout, enough for
  // the parent window of 1000 by 700.
  screen.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1600}]})");
  // Closing writes out the buffered text, so the new process finds the whole file.
  screen.close();
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  // The offscreen platform needs no display and reads its screen from the file written above.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                     QStringLiteral("offscreen:configfile=") + QString::fromStdString(dir.file("screen.json")));
  run.setProcessEnvironment(environment);
  // Both output streams are joined, so a failure shows everything the other process printed.
  run.setProcessChannelMode(QProcess::MergedChannels);
  // The filter holds the name of the fixture test as text and must change with it.
  run.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=AlertFitsItsWords.ButtonsAndTextsFitInTheShownWindowAtThisScale")});
  // The wait is two minutes, as the other process shows all ten alerts. The default of
  // waitForFinished() is 30 seconds.
  ASSERT_TRUE(run.waitForFinished(120000));
  const QString output = QString::fromLocal8Bit(run.readAll());
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  // An exit code of 0 is not enough, because a filter that matches no test also ends with 0. This
  // line proves that one test ran and passed.
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

}  // namespace
