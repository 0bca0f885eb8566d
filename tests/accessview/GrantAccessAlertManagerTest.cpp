/*
 * Drives the folder access alerts through the real manager and alert window. A test opens a sheet
 * over the fixture's window, fetches the newest entry of the shared alert list with shown(), then
 * reads its texts or ends it, either with endSheetModal() or by passing a button response to the
 * window's completion. The alert list and the alert styles belong to the process, not to a test,
 * so the fixture sets the styles first and afterwards ends leftover sheets and clears the styles.
 * Answers are caught in optionals, which tells a handler that was not called from one that
 * answered no.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "accessview/GrantAccessAlertManager.h"
#include "appstyle/AlertsStylesApplyer.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertButtonType.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindow.h"
#include "uikit/ZVCustomAlertWindowImpl.h"

namespace {

using Response = ZVAlertButtonType::Response;

const QString kLater = QStringLiteral("Later");
const QString kGrant = QStringLiteral("Grant Access");

// The alerts in the application's own look (their texts read as markup),
// shown over a window of their own.
class GrantAccessAlerts : public ::testing::Test {
 protected:
  // The styles go in before a test makes its first alert, because the tests compare texts as these
  // styles render them.
  void SetUp() override {
    AlertsStylesApplyer::applyStylesToAlerts();
    window.resize(800, 600);
    window.show();
  }
  // Leftovers are ended here because the list outlives the test: the folder list test keeps its
  // last sheet open, and a surviving entry would break the check for an empty list in the test
  // without a window.
  void TearDown() override {
    for (const auto& alert : ZVAlertsManager::shared().alerts()) alert->endSheetModal();
    ZVAlertsManager::shared().setStyles(std::nullopt);
    // Runs pending deleteLater() calls at once. No event loop spins between these tests, so the
    // objects would otherwise linger into the next one; here the window and the manager still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Takes the last entry as the newest, and gives null for an empty list, so callers check the
  // result first. The shared pointer keeps the alert alive for the caller even once the list has
  // dropped it.
  static std::shared_ptr<ZVAlert> shown() {
    const auto alerts = ZVAlertsManager::shared().alerts();
    return alerts.empty() ? nullptr : alerts.back();
  }
  // Calls the completion directly instead of clicking a button widget. This covers the path from
  // response to handler; button titles are compared separately through buttons().
  static void press(const ZVAlert& alert, Response button) { alert.customAlertWindow().completion()(button); }
  // The informative text as the window shows it, markup resolved.
  static QString shownInformative(const ZVAlert& alert) {
    // The cast is to a reference, so a window of another class throws std::bad_cast and fails the
    // test instead of yielding a null pointer.
    return dynamic_cast<ZVCustomAlertWindowImpl&>(alert.customAlertWindow()).informativeTextLabel()->stringValue();
  }

  QWidget window;
  GrantAccessAlertManager manager;
};

TEST_F(GrantAccessAlerts, EachVariantShowsItsTextsAndButtonsAndOffersTheBoxOnlyWhenAsked) {
  const QString oneFolder = QStringLiteral("~/Desktop");
  const QStringList twoFolders = {QStringLiteral("~/Desktop"), QStringLiteral("~/Documents")};
  // Each row opens one alert through its own lambda and lists what must be read back. The lambdas
  // pass {} as the handler, so ending these sheets must work with no one waiting for the answer.
  const struct {
    const char* name;
    std::function<void(GrantAccessAlertManager&, QWidget*)> show;
    QStringList buttons;
    QString message;
    QString informative;
    bool box;
  } cases[] = {
      {"rescan advice", [](auto& m, auto* w) { m.showRescanAdviceAfterGrantingAccessIn(w, {}); }, {QStringLiteral("Rescan"), kLater}, QStringLiteral("The folder was not scanned"), QStringLiteral("Perform rescan to refresh data."), false},
      {"volume", [](auto& m, auto* w) { m.showGrantAccessRequiredToScanIn(w, true, "/media/al/Data", {}); }, {kGrant, kLater}, QStringLiteral("Cannot scan the volume"), QStringLiteral("Grant Access to scan the \"/media/al/Data\" volume.\nPerform rescan to refresh data."), false},
      {"folder", [](auto& m, auto* w) { m.showGrantAccessRequiredToScanIn(w, false, "/home/al/Documents", {}); }, {kGrant, kLater}, QStringLiteral("Cannot scan the folder"), QStringLiteral("Grant Access to scan the \"/home/al/Documents\" folder.\nPerform rescan to refresh data."), false},
      {"one folder", [&](auto& m, auto* w) { m.showGrantAccessIn(w, {oneFolder}, true, {}); }, {kGrant, kLater}, QStringLiteral("Folder was not scanned due to lack of access"), QStringLiteral("Grant Full Disk Access to calculate size for the detected inaccessible folder:\n~/Desktop\n"
                                                                                                                                                                                                "Perform rescan to refresh data."),
       true},
      {"two folders", [&](auto& m, auto* w) { m.showGrantAccessIn(w, twoFolders, false, {}); }, {kGrant, kLater}, QStringLiteral("Some folders were not scanned due to lack of access"), QStringLiteral("Grant Full Disk Access to calculate size for the detected inaccessible folders:\n~/Desktop\n"
                                                                                                                                                                                                        "~/Documents\nPerform rescan to refresh data."),
       false},
      // Singular only for exactly one: an empty list reads as many.
      {"no folder", [](auto& m, auto* w) { m.showGrantAccessIn(w, {}, true, {}); }, {kGrant, kLater}, QStringLiteral("Some folders were not scanned due to lack of access"), QStringLiteral("Grant Full Disk Access to calculate size for the detected inaccessible folders:\n\n"
                                                                                                                                                                                            "Perform rescan to refresh data."),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(manager, &window);
    const auto alert = shown();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttons(), c.buttons);
    EXPECT_EQ(alert->messageText(), c.message);
    EXPECT_EQ(alert->informativeText(), c.informative);
    EXPECT_EQ(alert->showsSuppressionButton(), c.box);
    // Ends this row's sheet before the next row opens one over the same window.
    alert->endSheetModal();
  }
}

// The first button answers yes, the second no; the box is reported ticked
// on either button, and never when it was not offered.
TEST_F(GrantAccessAlerts, TheFirstButtonAnswersYesAndTheBoxIsReportedOnEitherButton) {
  // One row is one press. For example {true, true, second} offers the box, ticks it and presses
  // the second button, so the handler must get grant false and suppress true. The row {false,
  // true, first} asks for a tick on a box that was not offered and still expects suppress false.
  const struct {
    bool offerBox;
    bool tick;
    Response pressed;
    bool yes;
    bool suppress;
  } cases[] = {
      {true, false, Response::first, true, false},
      {true, false, Response::second, false, false},
      {true, true, Response::first, true, true},
      {true, true, Response::second, false, true},
      {false, true, Response::first, true, false},
      {false, false, Response::second, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offerBox << c.tick << ZVAlertButtonType::index(c.pressed));
    // Fresh for each row and empty until the handler runs, so an answer of the previous row cannot
    // pass for this one.
    std::optional<std::pair<bool, bool>> answer;
    manager.showGrantAccessIn(&window, {QStringLiteral("~/Desktop")}, c.offerBox,
                              [&](bool grant, bool suppress) { answer = {grant, suppress}; });
    const auto alert = shown();
    ASSERT_TRUE(alert);
    // The guard covers the rows that offer no box: with no button to tick, the tick is skipped and
    // the press goes on.
    if (alert->suppressionButton()) alert->suppressionButton()->setChecked(c.tick);
    EXPECT_FALSE(answer) << "not before the sheet ends";
    press(*alert, c.pressed);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first, c.yes);
    EXPECT_EQ(answer->second, c.suppress);
  }

  // The two other sheets answer the same way: 1000 yes, 1001 no.
  for (const Response pressed : {Response::first, Response::second}) {
    // Both optionals start empty in each pass. An empty optional does not equal false, so for the
    // second button the checks below fail if a handler was never called, as well as if it answered
    // yes.
    std::optional<bool> rescan;
    std::optional<bool> grant;
    manager.showRescanAdviceAfterGrantingAccessIn(&window, [&](bool yes) { rescan = yes; });
    press(*shown(), pressed);
    manager.showGrantAccessRequiredToScanIn(&window, false, "/home/al/Desktop", [&](bool yes) { grant = yes; });
    press(*shown(), pressed);
    EXPECT_EQ(rescan, pressed == Response::first);
    EXPECT_EQ(grant, pressed == Response::first);
  }
  EXPECT_TRUE(ZVAlertsManager::shared().alerts().empty()) << "no alert is kept after its sheet";
}

TEST_F(GrantAccessAlerts, WithoutAWindowNothingIsShownAndTheAnswerIsNo) {
  // The handler must have run by the time the call returns, since the checks follow directly with
  // no event processing in between. A caller without a window therefore still gets its answer.
  std::optional<std::pair<bool, bool>> answer;
  manager.showGrantAccessIn(nullptr, {QStringLiteral("~/Desktop")}, true,
                            [&](bool grant, bool suppress) { answer = {grant, suppress}; });
  EXPECT_EQ(answer, std::make_pair(false, false));
  std::optional<bool> rescan;
  manager.showRescanAdviceAfterGrantingAccessIn(nullptr, [&](bool yes) { rescan = yes; });
  EXPECT_EQ(rescan, false);
  EXPECT_EQ(shown(), nullptr);
}

// Folder names are the user's: markup characters, shell syntax, line breaks
// and bytes that are no UTF-8 must all show as they are.
TEST_F(GrantAccessAlerts, HostileNamesShowLiterally) {
  // Each name would change if it were taken for markup or cleaned up: "<b>x" would shrink to "x",
  // and "&lt;kept&amp;" would turn into "<kept&". The fifth holds the bytes e9 and ff, which do
  // not form valid UTF-8.
  const QByteArray names[] = {"<b>x", "a&b", "$(rm -rf ~)", "two\nlines", "caf\xe9\xff", "&lt;kept&amp;"};
  for (const QByteArray& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray path = "/home/al/" + name;
    // Decoded the way Qt decodes file names, so for bytes that are no UTF-8 the test expects just
    // what Qt makes of them. The scan alert below gets the raw bytes and the list alert the
    // decoded string, yet both must show the same text.
    const QString expected = QFile::decodeName(path);

    manager.showGrantAccessRequiredToScanIn(&window, false, path, {});
    auto alert = shown();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(shownInformative(*alert).contains(u'"' + expected + u'"')) << shownInformative(*alert).toStdString();
    alert->endSheetModal();

    // The second, ordinary folder proves that the list goes on correctly after the odd name: the
    // name starts on a line of its own, keeps its own line break if it has one, and "~/Documents"
    // follows on the next line.
    manager.showGrantAccessIn(&window, {expected, QStringLiteral("~/Documents")}, true, {});
    alert = shown();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(shownInformative(*alert).contains(u'\n' + expected + QStringLiteral("\n~/Documents\n")))
        << shownInformative(*alert).toStdString();
    alert->endSheetModal();
  }
}

// The limit is checked first on folderListText() alone and then in the text of a real alert, so
// that both the shortening and its use are covered.
TEST_F(GrantAccessAlerts, TheListNamesTenFoldersAndCountsTheRest) {
  QStringList folders;
  for (int i = 1; i <= 13; ++i) folders << QStringLiteral("/home/u%1").arg(i);
  // The rows sit on both sides of the limit. Ten folders fit without a summary; with eleven, the
  // last one is already replaced by "and 1 more", although naming it would take no more lines.
  const struct {
    qsizetype count;
    QString lastLine;
  } cases[] = {
      {10, QStringLiteral("/home/u10")},
      {11, QStringLiteral("\u2026 and 1 more")},
      {13, QStringLiteral("\u2026 and 3 more")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const QStringList lines = GrantAccessAlertManager::folderListText(folders.mid(0, c.count)).split(u'\n');
    // At most ten names and one summary line: 10 folders give 10 lines, 11 give 11, and 13 also
    // give 11. The size is asserted before the lines are read.
    ASSERT_EQ(lines.size(), std::min<qsizetype>(c.count, 11));
    EXPECT_EQ(lines.mid(0, 10), folders.mid(0, 10));
    EXPECT_EQ(lines.back(), c.lastLine);
  }
  manager.showGrantAccessIn(&window, folders, true, {});
  ASSERT_TRUE(shown());
  EXPECT_TRUE(shown()->informativeText().contains(QStringLiteral("/home/u10\n\u2026 and 3 more\nPerform")));
  // Looks for the eleventh folder because it is the first one left out; "/home/u1" would be no use
  // here, as it is also the beginning of "/home/u10".
  EXPECT_FALSE(shown()->informativeText().contains(QStringLiteral("/home/u11")));
}

}  // namespace
