#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The application's bundle information: a dictionary under the usual keys
// ("CFBundleName", "CFBundleVersion", "CFBundleShortVersionString",
// "CFBundleIdentifier"). Linux has no information property list, so the main
// bundle's values are compiled in from the build.
class Bundle {
 public:
  explicit Bundle(QVariantMap infoDictionary);

  // The running application's bundle.
  static const Bundle& main();

  const QVariantMap& infoDictionary() const { return infoDictionary_; }

  // Each reader answers none when the key is missing or not a string.
  std::optional<QString> bundleName() const;
  std::optional<QString> bundleVersion() const;
  std::optional<QString> shortVersionString() const;
  // bundleName without one trailing edition suffix (" PRO", " Pro", " pro").
  std::optional<QString> appNameWithRemovedProSuffix() const;

 private:
  std::optional<QString> stringForKey(const QString& key) const;

  QVariantMap infoDictionary_;
};
