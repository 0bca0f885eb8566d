#pragma once

#include <QString>
#include <functional>
#include <optional>

class Bundle;

// The application's promotion hub. Its class-level operations give the rest
// of the application its name, bundle identifier and version texts and build
// the support e-mail.
class PromoManager {
 public:
  // The one instance, made on first use (main thread).
  static PromoManager& getInstance();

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
  using EmailCompletion = std::function<void(bool opened)>;
  void createEmailOfType(const std::optional<QString>& type, const std::optional<QString>& body,
                         EmailCompletion done = {});

 private:
  PromoManager() = default;
};
