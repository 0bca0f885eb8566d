/*
 * Drives the access alerts from a real scan to the buttons the user would press. Each test closes
 * folders with chmod, lets the controller scan, reads the resulting alert from the shared
 * ZVAlertsManager and answers it through its completion. The test bodies run in a separate
 * unprivileged process and return their findings as text, which must be empty for the test to
 * pass. Findings that leave later steps meaningful are gathered in `found`; the others return at
 * once.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCheckBox>
#include <QFile>
#include <sstream>

#include "QtMessages.h"
#include "TreeControllerFixture.h"
#include "Unprivileged.h"
#include "accessview/GrantAccessAlertManager.h"
#include "foundation/PathsGenerator.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "shell/ScanAccessAlertsLink.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertButtonType.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindow.h"

namespace {

// The main window controller over the real access pieces, for a user whose
// home is the fixture's home folder; its parent, the fixture folder, stands
// for the homes folder. Run as an unprivileged user, so that folders with
// mode 000 are really refused to the scan.
struct AccessAlertsMachine : TreeControllerFixture {
  // Initialised from homePath, which the base class has set up by then; environment() is static,
  // so it needs no finished object.
  PathsGenerator paths{environment(homePath)};
  GrantAccessAlertManager alerts;
  int preferencesShown = 0;

  static PathsGenerator::Environment environment(const QByteArray& home) {
    PathsGenerator::Environment environment;
    environment.homeDirectory = QFile::decodeName(home);
    environment.userName = QStringLiteral("al");
    environment.appName = QStringLiteral("Trevant");
    // Answers every name with an empty string, so that no variable of the account running the
    // tests comes in through this hook.
    environment.variable = [](const char*) { return QString(); };
    return environment;
  }

  // The window stays hidden: what the tests check needs nothing drawn.
  AccessAlertsMachine() {
    controller->setAccessAlerts(std::make_shared<ScanAccessAlertsLink>(paths, alerts));
    // The handler captures `this`, so the machine must stay where it was constructed for as long
    // as the controller may call it.
    controller->windows().showPreferencesFullDiskAccess = [this] { ++preferencesShown; };
  }

  // Gives the last alert in the shared list, or null when the list is empty, which the tests read
  // as nothing being shown.
  static std::shared_ptr<ZVAlert> shown() {
    const auto list = ZVAlertsManager::shared().alerts();
    return list.empty() ? nullptr : list.back();
  }
  // Calls the completion directly with the chosen response, so no visible window or mouse click is
  // needed.
  static void press(const ZVAlert& alert, ZVAlertButtonType::Response button) {
    alert.customAlertWindow().completion()(button);
  }
  // Null when there is no tree yet or the path is not in it. The pointer belongs to the tree of
  // the latest scan, so look it up again after another one.
  FolderSystemItem* scanned(const QByteArray& path) const {
    FolderSystemItem* root = controller->dirwalker()->getRootItem();
    return root ? static_cast<FolderSystemItem*>(FolderPathSearch::getItemByFilePath(root, path)) : nullptr;
  }
};

using Response = ZVAlertButtonType::Response;

// After a scan of the homes folder the user learns which protected folders
// were refused, until the box is ticked; a refused folder picked in the
// browser is explained whatever the box said, and offers a rescan once it
// can be read.
TEST(ScanAccessAlertsLink, RefusedProtectedFoldersAreReportedSuppressedAndRescannedOnceReadable) {
  const std::string problems = runUnprivilegedInNewProcess([] {
    std::ostringstream found;
    AccessAlertsMachine m;
    const QByteArray desktop = m.homePath + "/Desktop";
    // Desktop and Documents are protected folders in the home, `private` is an ordinary one there,
    // and `other` lies beside the home. The file is written before the chmod because nothing can
    // be created in a folder with mode 000.
    for (const char* folder : {"home/Desktop", "home/Documents", "home/private", "other"}) {
      m.dir.writeFile(std::string(folder) + "/inside.bin", 4096);
      chmod(m.dir.file(folder).c_str(), 0);
    }
    const QByteArray homes = QByteArray::fromStdString(m.dir.path());

    m.controller->doScanFolder(homes);
    if (!m.waitForIdle()) return std::string("the first walk did not end");
    auto alert = m.shown();
    if (!alert) return std::string("no alert after the scan");
    if (alert->messageText() != QStringLiteral("Some folders were not scanned due to lack of access")) {
      found << "message " << alert->messageText().toStdString() << "; ";
    }
    // Folders in the home are shortened with `~`, others keep their full path. If the homes folder
    // is /tmp/x, the text sought is "\n~/Desktop\n~/Documents\n/tmp/x/other\n", which also fixes
    // the order and rules out lines in between.
    const QString list = QStringLiteral("\n~/Desktop\n~/Documents\n%1/other\n").arg(QFile::decodeName(homes));
    if (!alert->informativeText().contains(list)) found << "list " << alert->informativeText().toStdString() << "; ";
    if (alert->informativeText().contains(QStringLiteral("private"))) found << "an unprotected folder listed; ";
    if (!alert->showsSuppressionButton()) found << "no box after a scan; ";
    alert->suppressionButton()->setChecked(true);
    // The box has to be ticked before the button is pressed, since the choice is expected to be
    // stored once the alert has been answered.
    m.press(*alert, Response::second);
    if (!RateDialog::suppressSomeFoldersNotScannedAlert()) found << "Later with the box did not store it; ";
    if (m.preferencesShown != 0) found << "Later opened the preferences; ";

    m.controller->doScanFolder(homes);
    if (!m.waitForIdle()) return std::string("the second walk did not end");
    // Null here also means that the alert answered above has left the shared list.
    if (m.shown()) found << "an alert after it was suppressed; ";

    FolderSystemItem* refused = m.scanned(desktop);
    if (!refused || !refused->accessDenied()) return found.str() + "Desktop not marked refused";
    if (!m.controller->showSomeFoldersWereNotScannedAlertForItem(refused)) found << "the browser's request refused; ";
    alert = m.shown();
    if (!alert) return found.str() + "the browser's request showed nothing despite the box";
    if (alert->messageText() != QStringLiteral("Folder was not scanned due to lack of access")) {
      found << "one folder message " << alert->messageText().toStdString() << "; ";
    }
    // The line breaks on both sides require the full path to stand on a line of its own, unlike
    // the shortened form in the list after a scan.
    if (!alert->informativeText().contains(u'\n' + QFile::decodeName(desktop) + u'\n')) {
      found << "not the full path: " << alert->informativeText().toStdString() << "; ";
    }
    if (alert->showsSuppressionButton()) found << "a box on the browser's request; ";
    m.press(*alert, Response::first);
    // Later left the counter at 0, so exactly 1 means this press alone opened the preferences, and
    // only once.
    if (m.preferencesShown != 1) found << "Grant Access opened the preferences " << m.preferencesShown << " times; ";

    // Only the disk changes here: the item still carries the refusal from the last scan. The
    // different message below therefore shows that the request looks at the folder as it is now.
    chmod(desktop.constData(), 0755);
    if (!m.controller->showSomeFoldersWereNotScannedAlertForItem(refused)) found << "readable folder refused; ";
    alert = m.shown();
    if (!alert || alert->messageText() != QStringLiteral("The folder was not scanned")) {
      return found.str() + "no rescan advice once readable";
    }
    m.press(*alert, Response::first);
    // Checked before waiting, because a controller that never started would count as idle just as
    // well.
    if (!m.controller->isProcessing()) found << "Rescan started no scan; ";
    if (!m.waitForIdle()) return std::string("the rescan did not end");
    // Fetched anew, as the old pointer belongs to the tree from before the rescan.
    refused = m.scanned(desktop);
    if (!refused || refused->accessDenied()) found << "the rescan still misses Desktop; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// A protected folder refused at the start of the scan is explained by the
// folder variant, naming its full path, with nothing listed.
TEST(ScanAccessAlertsLink, AProtectedStartFolderThatCannotBeReadAsksForAccessToIt) {
  const std::string problems = runUnprivilegedInNewProcess([] {
    std::ostringstream found;
    AccessAlertsMachine m;
    m.dir.writeFile("home/Documents/inside.bin", 4096);
    const QByteArray documents = m.homePath + "/Documents";
    chmod(documents.constData(), 0);
    int plainAlerts = 0;
    // Counts the controller's general cannot-read alert, which must stay silent when the access
    // alert explains the refusal.
    m.controller->setCannotReadAlert([&](const QByteArray&) { ++plainAlerts; });

    bool idle = false;
    // The wait belongs inside the capture, so that warnings issued during the walk are collected
    // along with those from its start.
    const QStringList messages = qtMessagesDuring([&] {
      m.controller->doScanFolder(documents);
      idle = m.waitForIdle();
    });
    if (!idle) return std::string("the walk did not end");
    // Standard error says so too, as for any folder that cannot be scanned.
    const QString warning =
        QStringLiteral("Cannot scan \u201c%1\u201d: permission denied.").arg(QFile::decodeName(documents));
    if (!messages.contains(warning)) found << "standard error got [" << messages.join(u'|').toStdString() << "]; ";
    const auto alerts = ZVAlertsManager::shared().alerts();
    // Exactly one alert is required, so a second one listing folders would fail here. The local
    // list also keeps the alert alive while its completion runs.
    if (alerts.size() != 1) return "alerts shown: " + std::to_string(alerts.size());
    const auto& alert = alerts.front();
    if (alert->messageText() != QStringLiteral("Cannot scan the folder")) {
      found << "message " << alert->messageText().toStdString() << "; ";
    }
    if (!alert->informativeText().contains(u'"' + QFile::decodeName(documents) + u'"')) {
      found << "informative " << alert->informativeText().toStdString() << "; ";
    }
    if (plainAlerts != 0) found << "the plain cannot-read alert came too; ";
    m.press(*alert, Response::first);
    if (m.preferencesShown != 1) found << "Grant Access opened the preferences " << m.preferencesShown << " times; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

}  // namespace
