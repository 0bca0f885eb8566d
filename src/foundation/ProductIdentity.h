#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "desktop/DesktopOpener.h"

class Bundle;

// Who the product is: its name, bundle identifier and version texts as the
// main bundle gives them, its help page and its support address. Every layer
// that shows or sends these (the promotion layer, the diagram's Help command,
// the windows) reads them here.
class ProductIdentity {
 public:
  ProductIdentity() = delete;

  // The main bundle's name, or "Vestrel" when it has none.
  static QString appName();
  static QString appName(const Bundle& bundle);
  static QString bundleIdentifier();
  static std::optional<QString> releaseVersion();
  static std::optional<QString> buildVersion();
  // The build, with "." and the edition sub-identifier when there is one.
  static std::optional<QString> buildVersionWithSubId();
  // "2.4 (113)", or the release version alone when the two are equal.
  static QString releaseVersionWithBuildNumber();
  // "2.4 (113) Pro": the build also when equal, and the edition mark.
  static QString releaseVersionWithBuildNumberWithMarks();
  // The same texts from a given bundle and sub-identifier.
  static std::optional<QString> buildVersionWithSubId(const Bundle& bundle, const std::optional<QString>& subId);
  static QString releaseVersionWithBuildNumber(const Bundle& bundle, const std::optional<QString>& subId);
  static QString releaseVersionWithBuildNumberWithMarks(const Bundle& bundle, const std::optional<QString>& subId);

  // The help page (link 4); none while no site root is configured.
  static std::optional<QUrl> helpAddress();
  // Whether there is a help page to open: the help command is disabled
  // without one.
  static bool canOpenHelp();
  // Opens the help page with the desktop's browser; `done` gets whether it
  // opened. Without a help page nothing runs and `done` gets false.
  static void openHelp(DesktopOpener::Completion done = {});

  // The configured support e-mail address; none when not configured.
  static std::optional<QString> supportEmailAddress();
};
