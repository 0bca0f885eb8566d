/*
 * Reads application facts from a dictionary of variants, which for the main bundle is filled from
 * BuildInfo's constants. The named readers go through stringForKey, so a missing or mistyped value
 * reaches callers as none.
 */
#include "foundation/Bundle.h"

#include "runtime/BuildInfo.h"

#include <array>

namespace {
// Tried in this order; only the first match is removed.
constexpr std::array<const char*, 3> kEditionSuffixes = {" PRO", " Pro", " pro"};
}  // namespace

Bundle::Bundle(QVariantMap infoDictionary) : infoDictionary_(std::move(infoDictionary)) {}

const Bundle& Bundle::main() {
  // Built on the first call and shared from then on; C++ makes this initialisation happen once
  // even when threads race.
  static const Bundle bundle(QVariantMap{
      {QStringLiteral("CFBundleName"), QString::fromUtf8(BuildInfo::kAppName)},
      {QStringLiteral("CFBundleIdentifier"), QString::fromUtf8(BuildInfo::kBundleIdentifier)},
      {QStringLiteral("CFBundleVersion"), QString::fromUtf8(BuildInfo::kBuildVersion)},
      {QStringLiteral("CFBundleShortVersionString"), QString::fromUtf8(BuildInfo::kShortVersion)},
  });
  return bundle;
}

std::optional<QString> Bundle::stringForKey(const QString& key) const {
  const QVariant value = infoDictionary_.value(key);
  // A missing key gives an invalid variant, which fails this test too; checking the type first
  // keeps toString from turning a number into text.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

std::optional<QString> Bundle::bundleName() const { return stringForKey(QStringLiteral("CFBundleName")); }

std::optional<QString> Bundle::bundleVersion() const { return stringForKey(QStringLiteral("CFBundleVersion")); }

std::optional<QString> Bundle::shortVersionString() const {
  return stringForKey(QStringLiteral("CFBundleShortVersionString"));
}

std::optional<QString> Bundle::appNameWithRemovedProSuffix() const {
  const std::optional<QString> name = bundleName();
  if (!name) return std::nullopt;
  for (const char* suffix : kEditionSuffixes) {
    const QLatin1String edition(suffix);
    // The size test keeps a name that is nothing but a suffix: "Files Pro" becomes "Files", while
    // " Pro" stays whole.
    if (name->endsWith(edition) && name->size() > edition.size()) return name->chopped(edition.size());
  }
  return name;
}
