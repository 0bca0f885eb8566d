/*
 * Builds alert windows from a configuration through AlertWindowFactory and checks what they show,
 * how large they are and which callbacks a press runs. configWith supplies the buttons and the
 * look; the actions, the link and the checkbox action are set on the finished window, which has to
 * rearrange itself after each change. The controller is passed in as a shared pointer but is not
 * kept alive by the window. A press only reports through callbacks, and closing the window is left
 * to others.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTest>

#include "uikit/AlertWindowFactory.h"
#include "uikit/AttributedTextField.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ZVAlertWindowImpl.h"
#include "uikit/ZVAlertsControllerDelegate.h"
#include "uikit/ZVCustomAlertWindowImpl.h"

namespace config_driven_alert_test {

using Type = AlertWindowButtonType;
using Size = AlertWindowLayoutSize;

// A single flat colour is enough to tell a set image from an empty one. The default width of 112
// matches the width of the buttons.
QIcon swatch(QColor color, QSize size = {112, 32}) {
  QPixmap pixmap(size);
  pixmap.fill(color);
  return QIcon(pixmap);
}

AlertWindowButtonConfig button(const char* title, QColor color = Qt::darkCyan) {
  return {QString::fromLatin1(title), nullptr, HoverCustomButton::ImagesSet{swatch(color), QIcon(), QIcon()}};
}

// Titles are picked by the numeric value of the button type, so the array must follow the order of
// that enumeration: reordering it would give buttons the wrong titles. Without checkboxLook the
// checkbox configuration stays unset, which is not the same as an empty one.
AlertWindowConfig configWith(std::initializer_list<Type> buttons, bool checkboxLook = false) {
  AlertWindowConfig config;
  config.title = AttributedString{QStringLiteral("Remove the old caches?"), {}};
  config.text = AttributedString{QStringLiteral("They take 2.4 GB and are made again when needed."), {}};
  const char* titles[] = {"OK", "Cancel", "Later", "", "Read more"};
  for (Type type : buttons) config.styleConfig.buttonsConfig[type] = button(titles[static_cast<int>(type)]);
  if (checkboxLook) {
    config.styleConfig.checkboxConfig =
        AlertWindowCheckboxConfig{{QStringLiteral(" Always"), {}}, swatch(Qt::white, {16, 16}), swatch(Qt::green, {16, 16})};
  }
  return config;
}

// The four flags are the input and the rest is what the window must end up with. iconSide serves
// for both width and height, as the icon is square.
struct LayoutCase {
  const char* name;
  std::initializer_list<Type> buttons;
  bool checkboxLook;
  bool checkboxAction;
  bool readMoreTitle;
  bool readMoreAction;
  Size size;
  double iconLeft, iconTop, iconSide, titleTop, textTop;
  QSize window;
};

// The arrangements have a fixed precedence: a checkbox with both look and action, then a lone OK
// button, then a link with both title and action, then the standard one. Half a checkbox or half a
// link counts for nothing, and Cancel alone is not treated like OK alone.
TEST(ZVAlertWindow, TheWindowTakesTheSizeOfWhatItShows) {
  const LayoutCase cases[] = {
      {"OK and Cancel", {Type::m_okButton, Type::m_cancelButton}, false, false, false, false, Size::standard, 24, 24, 88, 44, 8, {552, 172}},
      {"OK alone", {Type::m_okButton}, false, false, false, false, Size::withOneActionButton, 24, 24, 88, 30, 12, {622, 172}},
      {"the checkbox beats a lone OK", {Type::m_okButton}, true, true, true, true, Size::withCheckbox, 22, 24, 68, 34, 8, {468, 186}},
      {"a checkbox look without its action", {Type::m_okButton, Type::m_cancelButton}, true, false, false, false, Size::standard, 24, 24, 88, 44, 8, {552, 172}},
      {"a checkbox action without its look", {Type::m_okButton, Type::m_cancelButton}, false, true, false, false, Size::standard, 24, 24, 88, 44, 8, {552, 172}},
      {"a lone OK beats the link", {Type::m_okButton}, false, false, true, true, Size::withOneActionButton, 24, 24, 88, 30, 12, {622, 172}},
      {"the link with title and action", {Type::m_okButton, Type::m_cancelButton}, false, false, true, true, Size::withReadMoreLink, 24, 28, 68, 24, 12, {753, 170}},
      {"a link title without an action", {Type::m_okButton, Type::m_cancelButton}, false, false, true, false, Size::standard, 24, 24, 88, 44, 8, {552, 172}},
      {"Cancel alone", {Type::m_cancelButton}, false, false, false, false, Size::standard, 24, 24, 88, 44, 8, {552, 172}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto alert = AlertWindowFactory::makeAlertWindow(configWith(c.buttons, c.checkboxLook), {});
    // Set after the factory has already laid the window out, so the sizes below also prove that a
    // later change leads to a new layout.
    if (c.checkboxAction) alert->setCheckboxActionWithUserDesision([](bool) {});
    if (c.readMoreTitle) {
      // The title is given either way. Without an action the window gets an empty function, which
      // must not count as a link, so the size stays standard at 552 by 172.
      alert->setReadMore(QStringLiteral("Read more"), c.readMoreAction ? ZVAlertWindow::Action([] {}) : nullptr);
    }
    EXPECT_EQ(alert->layoutSize(), c.size);
    EXPECT_EQ(alert->iconLeftConstraint()->constant(), c.iconLeft);
    EXPECT_EQ(alert->iconTopConstraint()->constant(), c.iconTop);
    EXPECT_EQ(alert->iconWidthConstraint()->constant(), c.iconSide);
    EXPECT_EQ(alert->iconHeightConstraint()->constant(), c.iconSide);
    EXPECT_EQ(alert->titleTopConstraint()->constant(), c.titleTop);
    EXPECT_EQ(alert->textTopConstraint()->constant(), c.textTop);
    EXPECT_EQ(alert->window()->size(), c.window);
    EXPECT_EQ(alert->window()->minimumSize(), c.window);
    EXPECT_EQ(alert->window()->maximumSize(), c.window);
    // The same in every arrangement.
    EXPECT_EQ(alert->mostRightButtonWidthConstraint()->constant(), 112);
    // The constant of this constraint is negative, -20, so its sign is turned before it is
    // compared.
    EXPECT_EQ(-alert->checkboxTopConstraint()->constant(), 20);
    EXPECT_EQ(alert->checkboxBottomConstraint()->constant(), 20);
    EXPECT_EQ(alert->textLeftConstraint()->constant(), 18);
    EXPECT_EQ(alert->m_checkboxButton()->isEnabled(), c.size == Size::withCheckbox);
    // The window is not shown in this test, so isVisible() would be false in every case;
    // isHidden() tells whether the checkbox itself was switched off.
    EXPECT_EQ(!alert->m_checkboxButton()->isHidden(), c.size == Size::withCheckbox);
  }
}

TEST(ZVAlertWindow, OnlyConfiguredButtonsShowWithOkRightmost) {
  auto alert = AlertWindowFactory::makeAlertWindow(configWith({Type::m_okButton, Type::m_cancelButton, Type::thirdButton}), {});
  alert->window()->show();
  EXPECT_EQ(alert->firstButton()->title(), QStringLiteral("OK"));
  EXPECT_EQ(alert->secondButton()->title(), QStringLiteral("Cancel"));
  EXPECT_EQ(alert->thirdButton()->title(), QStringLiteral("Later"));
  // x + width - 1 is the last column of the button on the left. Starting beyond it means that the
  // two do not overlap.
  EXPECT_GT(alert->firstButton()->x(), alert->secondButton()->x() + alert->secondButton()->width() - 1);
  EXPECT_GT(alert->secondButton()->x(), alert->thirdButton()->x() + alert->thirdButton()->width() - 1);
  // right() is the last column inside the button, hence the extra 1. In a window 552 wide, with a
  // margin of 24, that is 527.
  EXPECT_EQ(alert->firstButton()->geometry().right(), alert->window()->width() - 24 - 1);
  EXPECT_FALSE(alert->firstButton()->image().isNull());
  EXPECT_TRUE(alert->readMoreButton()->isHidden());

  // Applying a smaller configuration to the same window must also hide the buttons that the
  // earlier one had shown.
  alert->setConfig(configWith({Type::m_okButton}));
  alert->applyConfig();
  EXPECT_TRUE(alert->firstButton()->isVisible());
  EXPECT_TRUE(alert->secondButton()->isHidden());
  EXPECT_TRUE(alert->thirdButton()->isHidden());

  // The link: hidden without a title, its title cleared.
  alert->setReadMore(QStringLiteral("Read more"), [] {});
  // The link shows even beside a lone OK button. The precedence of the arrangements decides the
  // size of the window, not whether the link is there.
  EXPECT_TRUE(alert->readMoreButton()->isVisible());
  alert->setReadMore(std::nullopt, [] {});
  EXPECT_TRUE(alert->readMoreButton()->isHidden());
  EXPECT_EQ(alert->readMoreButton()->title(), QString());
  EXPECT_FALSE(alert->isReadMoreButtonPresent());
}

// Writes to the same list as the button actions of the test, so one comparison covers the order
// across the controller and the callbacks.
struct Recorder : ZVAlertsControllerDelegate {
  QStringList log;
  void alertWindowIsDone(ZVAlertWindow&) override { log << QStringLiteral("done"); }
};

struct OrderCase {
  const char* name;
  bool ticked;
  std::function<void(ZVAlertWindowImpl&)> press;
  QStringList expected;
};

// OK reports a ticked checkbox as yes, Cancel and Escape report it as no, and the third button
// does not report it. An unticked checkbox is not reported at all. Escape runs its own action
// instead of that of Cancel, and the link runs its action without telling the controller.
TEST(ZVAlertWindow, ButtonsReportTheCheckboxThenTheControllerThenTheirAction) {
  const auto escape = [](ZVAlertWindowImpl& alert) { QTest::keyClick(alert.window(), Qt::Key_Escape); };
  const OrderCase cases[] = {
      {"OK ticked", true, [](ZVAlertWindowImpl& a) { a.firstButton()->click(); }, {"checkbox yes", "done", "ok"}},
      {"Cancel ticked", true, [](ZVAlertWindowImpl& a) { a.secondButton()->click(); }, {"checkbox no", "done", "cancel"}},
      {"Escape ticked", true, escape, {"checkbox no", "done", "esc"}},
      {"third ticked", true, [](ZVAlertWindowImpl& a) { a.thirdButton()->click(); }, {"done", "third"}},
      {"OK unticked", false, [](ZVAlertWindowImpl& a) { a.firstButton()->click(); }, {"done", "ok"}},
      {"Escape unticked", false, escape, {"done", "esc"}},
      {"Return without closeByPressingEnter", true, [](ZVAlertWindowImpl& a) { QTest::keyClick(a.window(), Qt::Key_Return); }, {}},
      {"Return with closeByPressingEnter", true, [](ZVAlertWindowImpl& a) {
         a.setCloseByPressingEnter(true);
         QTest::keyClick(a.window(), Qt::Key_Return);
       },
       {"checkbox yes", "done", "ok"}},
      {"the link", true, [](ZVAlertWindowImpl& a) { a.readMoreButton()->click(); }, {"link"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto recorder = std::make_shared<Recorder>();
    // The log belongs to the recorder and the lambdas below refer to it, so the recorder has to
    // outlive the press.
    QStringList& log = recorder->log;
    auto alert = AlertWindowFactory::makeAlertWindow(
        configWith({Type::m_okButton, Type::m_cancelButton, Type::thirdButton}, true), recorder);
    alert->setCheckboxActionWithUserDesision([&log](bool yes) { log << (yes ? "checkbox yes" : "checkbox no"); });
    alert->setFirstButtonAction([&log] { log << "ok"; });
    alert->setSecondButtonAction([&log] { log << "cancel"; });
    alert->setThirdButtonAction([&log] { log << "third"; });
    alert->setEscAction([&log] { log << "esc"; });
    alert->setReadMore(QStringLiteral("Read more"), [&log] { log << "link"; });
    alert->m_checkboxButton()->setChecked(c.ticked);
    alert->window()->show();
    c.press(*alert);
    EXPECT_EQ(log, c.expected);
    // A press must leave the window open, even after the controller was told that it is done.
    EXPECT_TRUE(alert->window()->isVisible());
  }
}

TEST(ZVAlertWindow, AGoneControllerIsSkippedAndTheBackgroundIsInstalledOnce) {
  auto recorder = std::make_shared<Recorder>();
  AlertWindowConfig config = configWith({Type::m_okButton});
  // Made without a parent. Installing it puts it under the container view, which then deletes it
  // along with its other children, as Qt parents do.
  auto* background = new QWidget;
  config.styleConfig.backgroundView = background;
  QList<QWidget*> prepared;
  config.styleConfig.backgroundConfigBlock = [&prepared](QWidget& window) { prepared << &window; };
  auto alert = AlertWindowFactory::makeAlertWindow(config, recorder);
  // Drops the last strong reference to the controller. The press below must skip it and still run
  // the button's own action.
  recorder.reset();
  bool ran = false;
  alert->setFirstButtonAction([&ran] { ran = true; });
  alert->okButtonPressed();
  EXPECT_TRUE(ran);
  alert->applyConfig();
  EXPECT_EQ(alert->backgroundView(), background);
  EXPECT_EQ(background->parentWidget(), alert->backgroundContainerView());
  // The configuration has been applied twice by now, and a single child shows that the second time
  // did not add the background again. The block that prepares the window, by contrast, runs each
  // time.
  EXPECT_EQ(alert->backgroundContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
  // Prepared by the factory, then once more.
  EXPECT_EQ(prepared, (QList<QWidget*>{alert->window(), alert->window()}));
}

TEST(ZVAlertWindow, TheFactoryDressesTheCustomAlertWindowToo) {
  int made = 0;
  const ZVCustomAlertWindowConfig look(
      QIcon(), nullptr, nullptr, ZVCustomAlertButtonConfig::empty(),
      ZVCustomAlertButtonConfig::empty(),
      [&made] {
        ++made;
        return new QWidget;
      },
      nullptr, std::nullopt, std::nullopt);
  auto window = AlertWindowFactory::makeCustomAlertWindow(look);
  // The factory must call the block exactly once, as every call makes a new widget.
  EXPECT_EQ(made, 1);
  EXPECT_NE(window->backgroundView(), nullptr);
}

// One window goes through three arrangements, so the order of the steps matters: the link outranks
// the standard layout and the checkbox outranks the link. Setting the checkbox action first would
// keep the link layout from appearing.
TEST(ZVAlertWindow, RendersEveryArrangement) {
  AlertWindowConfig config = configWith({Type::m_okButton, Type::m_cancelButton, Type::thirdButton}, true);
  config.icon = swatch(QColor(0x53, 0xa5, 0xff), {88, 88});
  auto alert = AlertWindowFactory::makeAlertWindow(config, {});
  alert->window()->setStyleSheet(QStringLiteral("background: #1d2a38; color: white;"));
  const auto shoot = [&](const char* name) {
    // grab() paints the window into an image without showing it, so this works on a window that
    // has not been on screen.
    const QImage image = alert->window()->grab().toImage();
    EXPECT_EQ(image.size(), alert->window()->size());
    // Pictures are written only when the environment variable names a folder: with /tmp/out the
    // first is /tmp/out/alert-standard.png. The result of saving is not checked, so a missing
    // folder does not fail the test.
    if (const QByteArray dir = qgetenv("TREVANT_SHOTS"); !dir.isEmpty()) image.save(dir + "/alert-" + name + ".png");
  };
  shoot("standard");
  alert->setReadMore(QStringLiteral("Read more"), [] {});
  shoot("readmore");
  alert->setCheckboxActionWithUserDesision([](bool) {});
  shoot("checkbox");
  const QRect box = alert->m_checkboxButton()->geometry();
  // contains() asks for the whole rectangle, so a checkbox that sticks out by a single pixel
  // fails, and its position and size are printed.
  EXPECT_TRUE(alert->window()->rect().contains(box)) << box.x() << ',' << box.y() << ' ' << box.width() << 'x' << box.height();
  EXPECT_FALSE(alert->m_checkboxButton()->isHidden());
}

}  // namespace config_driven_alert_test
