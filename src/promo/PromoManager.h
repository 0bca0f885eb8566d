#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/DesktopOpener.h"

class Bundle;

// The application's promotion hub. Its class-level operations give the rest
// of the application its name, bundle identifier and version texts and build
// the support e-mail.
class PromoManager {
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

 private:
  PromoManager() = default;
};
