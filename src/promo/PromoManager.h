#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "desktop/DesktopOpener.h"
#include "promo/AbstractNewsManager.h"
#include "promo/KelvetDialogWC.h"

#include <memory>

class Bundle;
class HTMLDownloader;
class HTMLDownloaderInitData;

// The application's promotion hub. Its class-level operations build the
// support e-mail and forward the product's name, bundle identifier, version
// texts and help page to ProductIdentity, where the rest of the application
// reads them. Its one instance owns the news component and the
// catalogue downloader, answers their questions and keeps the catalogue's
// read state.
class PromoManager : public ZVNewsManagerDelegate, public KelvetDialogWCDelegate {
 public:
  // The one instance, made on first use (main thread), after the promotion
  // addresses are loaded (PromoSettings::LoadTrevantData).
  static PromoManager& getInstance();

  // Opens the help page (link 4) with the desktop's browser; `done` gets
  // whether it opened. Without a site root nothing runs and `done` gets
  // false.
  static void openHelpURL(DesktopOpener::Completion done = {});
  // Whether there is a help page to open: the help command is disabled
  // without one.
  static bool canOpenHelpURL();
  // Opens the product page on the maker's site (PromoSettings) when set.
  void openProductPageInZelvaneCom(DesktopOpener::Completion done = {});

  // The main bundle's name, or "Vestrel" when it has none.
  static QString getAppName();
  static QString getAppName(const Bundle& bundle);
  static QString bundleIdentifier();
  static std::optional<QString> getAppReleaseVersion();
  static std::optional<QString> getAppBuildVersion();
  // The build, with "." and the edition sub-identifier when there is one.
  static std::optional<QString> getAppBuildVersionWithSubId();
  // "2.4 (113)", or the release version alone when the two are equal.
  static QString getAppReleaseVersionWithBuildNumber();
  // "2.4 (113) Pro": the build also when equal, and the edition mark.
  static QString getAppReleaseVersionWithBuildNumberWithMarks();
  // The same texts from a given bundle and sub-identifier.
  static std::optional<QString> buildVersionWithSubId(const Bundle& bundle, const std::optional<QString>& subId);
  static QString releaseVersionWithBuildNumber(const Bundle& bundle, const std::optional<QString>& subId);
  static QString releaseVersionWithBuildNumberWithMarks(const Bundle& bundle, const std::optional<QString>& subId);
  static constexpr int currentTarget() { return 2; }
  static constexpr bool isSiteVersion() { return false; }
  static bool isCleanUpSuite();
  // <application data>/<bundle identifier> (the application's name without
  // one); none when the system names no data folder.
  static std::optional<QString> subfolderNameInApplicationSupport();

  // Whether the main window is visible; the shell sets how to tell.
  static void setMainWindowVisibilityHook(std::function<bool()> isMainWindowVisible);

  // Opens the user's mail program with a support message to the configured
  // support address: the subject is the application's name followed by
  // `type` when given, the text is `body`, two line breaks and the
  // "Sent from:" block. `done` receives whether a mail program opened it.
  // Without a configured support address nothing runs and `done` gets false.
  using EmailCompletion = std::function<void(bool opened)>;
  void createEmailOfType(const std::optional<QString>& type, const std::optional<QString>& body,
                         EmailCompletion done = {});
  // The parts of that message: the subject, and the text with its
  // "Sent from:" block (name and version, bundle identifier, system).
  static QString supportEmailSubject(const std::optional<QString>& type);
  static QString supportEmailText(const std::optional<QString>& body);

  // Settings keys of the promotion layer.
  static void initToolsDownloaderData(HTMLDownloaderInitData& data);
  static void initDownloaderData(HTMLDownloaderInitData& data, const QString& keysRoot);
  // "PROMO_MANAGER:news_pro<sub>:": the news downloader's key prefix.
  static QString newsDownloaderKeyPrefix();
  static QString keyOf(const QString& key, const QString& type);
  static QString autoshowNewsKey();
  static bool isNeedAutoShowNews();
  static void setIsNeedAutoShowNews(bool value);
  static bool hasFreshCleanUpToolsBaseOnCurrentVersion(int currentVersion, bool proVersion);
  static void setReadedCleanUpToolsVersion(int version);

  // The instance's part.
  std::unique_ptr<HTMLDownloader> createKelvetDownloader() const;
  HTMLDownloader* getKelvetDownloader() const { return kelvetDownloader_.get(); }
  static constexpr bool blockSuperNews() { return true; }
  bool isHasFreshNews() const;
  static int getSuiteNewsType();
  bool hasFreshCleanUpTools() const { return hasFreshCleanUpToolsForProVersion(true); }
  bool hasFreshCleanUpToolsForProVersion(bool proVersion) const;
  void markCleanUpToolsAsReaded();
  bool isNeedMakeToolsAlreadyShowed() const { return isNeedMakeToolsAlreadyShowed_; }
  void setIsNeedMakeToolsAlreadyShowed(bool value) { isNeedMakeToolsAlreadyShowed_ = value; }
  AbstractNewsManager* newsManager() const { return newsManager_.get(); }
  void setNewsManager(std::unique_ptr<AbstractNewsManager> manager);

  // The user-notification centre's questions (Linux has no such centre; the
  // answers stay for whoever shows notifications).
  static bool userNotificationCenterShouldPresentNotification() { return true; }
  static void userNotificationCenterDidActivateNotification() {}
  static void userNotificationCenterDidDeliverNotification() {}

  // The news component's questions.
  bool canNewsBeAutoShown(AbstractNewsManager& manager) override;
  void newsWereShown(AbstractNewsManager&) override {}
  // The catalogue dialog's questions.
  HTMLDownloader* toolsDialogWCDownloader(KelvetDialogWC&) override { return getKelvetDownloader(); }
  void toolsDialogWCWasPreseted(KelvetDialogWC& controller) override;
  void toolsDialogWCWillClose(KelvetDialogWC&) override {}

  ~PromoManager() override;

 private:
  PromoManager();

  std::unique_ptr<HTMLDownloader> kelvetDownloader_;
  std::unique_ptr<AbstractNewsManager> newsManager_;
  bool isNeedMakeToolsAlreadyShowed_ = false;
};
