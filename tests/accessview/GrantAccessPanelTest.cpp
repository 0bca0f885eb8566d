/*
 * Checks the Disk Access panel from its parts up to its place in the Preferences tab. Panels from
 * the factory take their content from the probe folders and the system version, so the tests set
 * both before making one; together they select the texts, the illustration and the classic or
 * simplified layout. Other tests fill a bare panel with a hand-made record and see what each field
 * changes, including the logo, the link's action and its address. The last test covers ownership
 * when the tab replaces its panel.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "FakeXdgOpen.h"
#include "GuideWindowSupport.h"
#include "PanelSupport.h"
#include "ProbeFolders.h"
#include "accessview/GrantAccessFactory.h"
#include "accessview/GrantAccessHelpViewController.h"
#include "accessview/ZVCustomLinkButton.h"
#include "accessview/ZVGrantAccessVC.h"
#include "foundation/ProductIdentity.h"
#include "windows/PreferencesGrantAccessView.h"
#include "windows/PreferencesLocalizable.h"

namespace {

// The panel at the size of the Preferences window's Disk Access tab.
class ShownGrantPanel {
 public:
  // Both constructors end in show(), so a panel is laid out and visible before a test reads
  // positions. The other one takes a panel the test made itself, without the factory's content.
  ShownGrantPanel() : panel_(GrantAccessFactory::generateGrantAccessVC()) { show(); }
  explicit ShownGrantPanel(std::unique_ptr<ZVGrantAccessVC> panel) : panel_(std::move(panel)) { show(); }
  ZVGrantAccessVC& operator*() const { return *panel_; }
  ZVGrantAccessVC* operator->() const { return panel_.get(); }

 private:
  void show() {
    panel_->view()->resize(640, 371);
    panel_->view()->show();
  }
  std::unique_ptr<ZVGrantAccessVC> panel_;
};

// QRect::center() rounds down to whole pixels, hence the added 0.5 and the tolerance of one pixel.
// A view at x 0 and 100 wide has its centre at 49; 49.5 against 50 passes.
bool centredIn(const QWidget& view, double containerWidth) {
  return std::abs(view.geometry().center().x() + 0.5 - containerWidth / 2) <= 1.0;
}

// The cast gives null for a missing left view as well as for one that is no illustration, and both
// are reported as empty. The callers expect granted or displaySteps, so neither can pass
// unnoticed.
GrantAccessHelpViewType illustrationType(const ZVGrantAccessVC& panel) {
  auto* illustration = qobject_cast<GrantAccessHelpViewController*>(panel.leftView());
  return illustration ? illustration->config().type : GrantAccessHelpViewType::empty;
}

TEST(GrantAccessPanel, ShowsTheGrantedConfirmationOrTheStepsAsTheProbeAnswers) {
  struct Case {
    ProbeFolders::State probe;
    bool granted;
  };
  // Access counts as granted only for the full folders. Folders that are empty lead to the same
  // steps as folders that are missing.
  const Case cases[] = {{ProbeFolders::State::full, true},
                        {ProbeFolders::State::empty, false},
                        {ProbeFolders::State::missing, false}};
  FreshStandardDefaults defaults;
  ProbeFolders folders;
  // A fixed version keeps the result independent of the system the test runs on.
  const SystemVersionOverride classic(QStringLiteral("12.6"));
  const QString app = ProductIdentity::appName();
  for (const Case& each : cases) {
    SCOPED_TRACE(folders.path(each.probe).constData());
    // Must come before the panel is made, because the factory reads the probe while building it.
    // Each pass therefore makes a new panel instead of refreshing the old one.
    folders.setBoth(each.probe);
    const ShownGrantPanel panel;
    if (each.granted) {
      EXPECT_EQ(panel->titleField()->stringValue(), PreferencesLocalizable::fullDiskAccessGrantedTitleWithAppName(app));
      EXPECT_EQ(panel->descriptionField()->stringValue(),
                PreferencesLocalizable::fullDiskAccessGrantedDescriptionWithAppName(app));
    } else {
      EXPECT_EQ(panel->titleField()->stringValue(), PreferencesLocalizable::gaTitleNeedsAccess());
      // The steps' markup is read, not shown.
      const QString steps = panel->descriptionField()->stringValue();
      // Compares only the end of the text: it shows that the last step is there, that its line
      // break was resolved and that the application's name was filled in.
      EXPECT_TRUE(steps.endsWith(QStringLiteral("3. Scan again with\n") + app + QStringLiteral(".")));
      EXPECT_FALSE(steps.contains(u'<'));
    }
    EXPECT_EQ(panel->actionBtn()->isHidden(), each.granted);
    EXPECT_EQ(illustrationType(*panel),
              each.granted ? GrantAccessHelpViewType::granted : GrantAccessHelpViewType::displaySteps);
    EXPECT_EQ(panel->leftView()->parentWidget(), panel->imageContainer());
    EXPECT_TRUE(panel->logoBackgroundView()->isHidden());
    EXPECT_EQ(panel->instructionBtn()->title(), PreferencesLocalizable::linkTitleReadDetailedInstruction());
    EXPECT_EQ(panel->actionBtn()->title(), PreferencesLocalizable::btnTitleOpenPreferencesToGrantAccess());
  }
}

// The version alone selects the layout, and the granted state then decides what appears within it.
// The rows take 12.6 and 13.0 as the two sides of the change.
TEST(GrantAccessPanel, NewerSystemsTakeTheSimplifiedLayoutOlderOnesTheClassicColumns) {
  struct Case {
    std::optional<QString> version;
    bool granted;
    bool simplified;
  };
  const Case cases[] = {{QStringLiteral("12.6"), false, false},
                        {QStringLiteral("12.6"), true, false},
                        {QStringLiteral("13.0"), false, true},
                        {std::nullopt, false, true},  // this system: the newest
                        {std::nullopt, true, true}};
  FreshStandardDefaults defaults;
  ProbeFolders folders;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.version.value_or(QStringLiteral("running")).toStdString() + (each.granted ? " granted" : ""));
    const SystemVersionOverride version(each.version);
    folders.setBoth(each.granted ? ProbeFolders::State::full : ProbeFolders::State::missing);
    const ShownGrantPanel panel;
    const QWidget& right = *panel->rightContainer();
    const double rightWidth = right.width();
    EXPECT_TRUE(panel->rightContainer()->isVisible());
    EXPECT_FALSE(panel->noAccessNeededField()->isVisible());
    // Classic layout: a column of 370 for the illustration, and beside it a right column of 322
    // when granted or 328 when not. Positions are relative to the right column, so the title's x
    // of 0 is that column's left edge.
    if (!each.simplified) {
      EXPECT_EQ(panel->imageContainer()->width(), 370);
      EXPECT_EQ(rightWidth, each.granted ? 322 : 328);
      EXPECT_EQ(panel->titleField()->x(), 0);
      EXPECT_EQ(panel->instructionBtn()->x(), -2);
      EXPECT_TRUE(panel->descriptionField()->isVisible());
      // Compared by order instead of fixed numbers, since the height of the description depends on
      // how its text wraps.
      EXPECT_GT(panel->instructionBtn()->y(), panel->descriptionField()->geometry().bottom());
      if (!each.granted) {
        EXPECT_EQ(panel->actionBtn()->x(), 0);
        EXPECT_EQ(panel->actionBtn()->width(), 298);
      }
      continue;
    }
    // No illustration column; title and button in the middle.
    EXPECT_EQ(panel->imageContainer()->width(), 0);
    EXPECT_TRUE(centredIn(*panel->titleField(), rightWidth));
    // The simplified layout keeps the description only for the confirmation; without access the
    // numbered steps are left out and the link leads to the instructions.
    EXPECT_EQ(panel->descriptionField()->isVisible(), each.granted);
    if (each.granted) {
      // The confirmation, with the link under it at its leading edge.
      EXPECT_EQ(panel->instructionBtn()->x(), 231);
      EXPECT_GT(panel->instructionBtn()->y(), panel->descriptionField()->geometry().bottom());
      EXPECT_FALSE(panel->actionBtn()->isVisible());
    } else {
      // Title, link and button only, one under the other in the middle.
      EXPECT_TRUE(centredIn(*panel->instructionBtn(), rightWidth));
      EXPECT_GT(panel->instructionBtn()->y(), panel->titleField()->geometry().bottom());
      EXPECT_TRUE(panel->actionBtn()->isVisible());
      EXPECT_EQ(panel->actionBtn()->width(), 304);
      EXPECT_TRUE(centredIn(*panel->actionBtn(), rightWidth));
      EXPECT_GT(panel->actionBtn()->y(), panel->instructionBtn()->geometry().bottom());
    }
  }
}

// The missing probe folders would normally bring up the steps and the button. On 10.13.6 the
// version takes precedence, and just the note is visible.
TEST(GrantAccessPanel, BeforeThePermissionExistedOnlyTheNoteShows) {
  FreshStandardDefaults defaults;
  ProbeFolders folders;
  folders.setBoth(ProbeFolders::State::missing);
  const SystemVersionOverride old(QStringLiteral("10.13.6"));
  const ShownGrantPanel panel;
  EXPECT_TRUE(panel->noAccessNeededField()->isVisible());
  EXPECT_EQ(panel->noAccessNeededField()->stringValue(), PreferencesLocalizable::fullDiskAccessIsNotRequired());
  EXPECT_FALSE(panel->rightContainer()->isVisible());
  EXPECT_FALSE(panel->imageContainer()->isVisible());
}

// The smallest record these tests need: one title, a layout and no simplified title, logo or link.
// Each test adds the field it examines, so a difference in the panel comes from that field.
ZVGrantAccessVC::Configurator plainRecord() {
  ZVGrantAccessVC::Configurator record;
  record.titleStyle = guideTextStyle();
  record.titleString = QStringLiteral("Title");
  record.layoutConfigurator = GrantAccessFactory::layoutConfigurator(GrantAccessUIType::window, false);
  record.hideLogoView = false;
  return record;
}

TEST(GrantAccessPanel, TheRecordAloneDecidesWhatShows) {
  const SystemVersionOverride newest(std::nullopt);
  // Made directly and not by the factory, so whatever shows comes from the record set below.
  ShownGrantPanel panel(std::make_unique<ZVGrantAccessVC>());
  ZVGrantAccessVC::Configurator record = plainRecord();
  // Setting the short title is not enough. Until useSimplifiedLayout is true, the panel keeps to
  // the ordinary title.
  record.titleStringSimplified = QStringLiteral("Short title");
  panel->setConfigurator(record);
  EXPECT_EQ(panel->titleField()->stringValue(), "Title");
  // No record: the panel stays as it was.
  panel->setConfigurator(std::nullopt);
  EXPECT_EQ(panel->titleField()->stringValue(), "Title");

  record.useSimplifiedLayout = true;
  panel->setConfigurator(record);
  EXPECT_EQ(panel->titleField()->stringValue(), "Short title");
  // Without a short title the simplified layout falls back to the ordinary one instead of showing
  // an empty line.
  record.titleStringSimplified.reset();
  panel->setConfigurator(record);
  EXPECT_EQ(panel->titleField()->stringValue(), "Title");
}

TEST(GrantAccessPanel, ALogoRecordShowsTheLogoAndMakesNoIllustration) {
  const SystemVersionOverride newest(std::nullopt);
  ShownGrantPanel panel(std::make_unique<ZVGrantAccessVC>());
  ZVGrantAccessVC::Configurator record = plainRecord();
  // Created without a parent; the panel puts it into the logo container, which then owns it and
  // deletes it.
  auto* logo = new QWidget;
  record.logoViewConfigurator = ZVGrantAccessVC::LogoViewConfigurator{QColor(Qt::red), 12, logo, {}, 80, 90, 10};
  panel->setConfigurator(record);
  EXPECT_EQ(panel->leftView(), nullptr);
  EXPECT_FALSE(panel->logoBackgroundView()->isHidden());
  EXPECT_EQ(logo->parentWidget(), panel->logoViewContainer());
  // The record gives the height, 80, before the width, 90, whereas QSize takes the width first.
  EXPECT_EQ(panel->logoViewContainer()->size(), QSize(90, 80));

  // The same record again adds a second right-column width of the same
  // value; nothing moves.
  const QRect right = panel->rightContainer()->geometry();
  // Setting a record appends its width to the list instead of replacing the earlier one, so {335}
  // becomes {335, 335}. Both entries ask for the same width, which is why the geometry must stay
  // equal.
  panel->setConfigurator(record);
  EXPECT_EQ(panel->constraints().rightContainerWidthConstraints, (std::vector<double>{335, 335}));
  EXPECT_EQ(panel->rightContainer()->geometry(), right);
}

TEST(GrantAccessPanel, TheLinkRunsItsActionElseOpensItsAddressAndIsDisabledWithNeither) {
  const QUrl address(QStringLiteral("https://site.example/help"));
  struct Case {
    const char* name;
    std::optional<QUrl> url;
    bool withAction;
    bool enabled;
    int actionRuns;
    QList<QUrl> opened;
  };
  // The last row settles the order of precedence: with both an action and an address, the action
  // runs once and the address is not opened.
  const Case cases[] = {
      {"neither", std::nullopt, false, false, 0, {}},
      {"an address", address, false, true, 0, {address}},
      {"an action", std::nullopt, true, true, 1, {}},
      {"both", address, true, true, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FakeXdgOpen xdgOpen;
    // Captured by reference in the record's action, so it is declared before the panel and
    // outlives it.
    int actionRuns = 0;
    ZVGrantAccessVC panel;
    ZVGrantAccessVC::Configurator record;
    record.linkString = QStringLiteral("Read detailed instruction");
    record.linkBtnURL = c.url;
    if (c.withAction) record.linkBtnAction = [&actionRuns] { ++actionRuns; };
    panel.setConfigurator(record);
    panel.view()->resize(728, 371);
    panel.view()->show();
    EXPECT_EQ(panel.instructionBtn()->isEnabled(), c.enabled);
    // The click is sent in the "neither" row too. There the button is disabled and Qt ignores the
    // press, so both counts stay at zero.
    QTest::mouseClick(panel.instructionBtn(), Qt::LeftButton);
    EXPECT_EQ(actionRuns, c.actionRuns);
    // Opening an address starts another process, so its record arrives some time after the click
    // and has to be waited for.
    if (!c.opened.isEmpty()) {
      ASSERT_TRUE(xdgOpen.waitForRuns(static_cast<int>(c.opened.size())));
    }
    // A short extra wait, so that an unwanted or second opening has a chance to show up before the
    // lists are compared.
    QTest::qWait(20);
    EXPECT_EQ(xdgOpen.urls(), c.opened);
  }
}

TEST(ZVCustomLinkButton, StylesOnlyTitlesSetAfterItsStyleAndShowsTheHandEverywhere) {
  ZVCustomLinkButton button;
  button.setTitle(QStringLiteral("Read"));
  // setup() stores style, colour and address but leaves the title that is already there alone. A
  // caller that wants a styled title has to call setTitle() after it.
  button.setup(guideTextStyle(), QColor(Qt::blue), QUrl(QStringLiteral("https://site.example/")));
  // The present title stays plain until it is set again.
  EXPECT_TRUE(button.attributedTitle().formats.isEmpty());
  button.setTitle(QStringLiteral("Read"));
  EXPECT_FALSE(button.attributedTitle().formats.isEmpty());
  EXPECT_EQ(button.attributedTitle().text, "Read");
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
  // Owner's values are kept, nothing opens by itself.
  EXPECT_EQ(button.url(), QUrl(QStringLiteral("https://site.example/")));
  EXPECT_EQ(button.color(), QColor(Qt::blue));
}

}  // namespace

namespace {

// As the application hands panels to the Disk Access tab: the panel lives
// in its view.
QWidget* tabPanel() {
  // The view is what gets handed out, yet the controller must live as long as it does. Releasing
  // the pointer and making the controller a child of its own view ties the two together; otherwise
  // the unique_ptr would destroy the panel on return.
  std::unique_ptr<ZVGrantAccessVC> panel = GrantAccessFactory::generateGrantAccessVC();
  QWidget* view = panel->view();
  panel.release()->setParent(view);
  return view;
}

TEST(GrantAccessPanelInTab, TheTabShowsThePanelAndReplacesItSafely) {
  FreshStandardDefaults defaults;
  ProbeFolders folders;
  folders.setBoth(ProbeFolders::State::full);
  const SystemVersionOverride newest(std::nullopt);
  // Takes the function itself and not a finished panel, because the tab calls it again for each
  // rebuild.
  PreferencesGrantAccessView tab(tabPanel);
  tab.resize(640, 371);
  tab.show();
  QCoreApplication::processEvents();
  // Found only because tabPanel() made the controller a child of the view; the search runs through
  // the content's descendants.
  auto* panel = tab.contentVC()->findChild<ZVGrantAccessVC*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->titleField()->isVisible());
  // Visible alone is not enough, as a widget can be visible and still lie outside its window. The
  // title's centre must fall within the tab.
  EXPECT_TRUE(tab.rect().contains(panel->titleField()->mapTo(&tab, panel->titleField()->rect().center())));
  EXPECT_EQ(panel->titleField()->stringValue(),
            PreferencesLocalizable::fullDiskAccessGrantedTitleWithAppName(ProductIdentity::appName()));
  // A rebuild drops the old panel with its controller.
  const QPointer<ZVGrantAccessVC> old = panel;
  tab.rebuildContent();
  // Carries out deletions that the rebuild may have put off with deleteLater(). After that the
  // QPointer, which turns null when its object is destroyed, shows whether the old controller went
  // with its view.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
}

}  // namespace
