/*
 * Checks how bundle facts are read from a property map. The main bundle is compared with the
 * build's constants, while the other tests build a Bundle from a map of their own, so they depend
 * on no installed files. The suffix table covers letter case, the space before the suffix and
 * repeated suffixes.
 */
#include "foundation/Bundle.h"
#include "foundation/MainBundleExtensionObj.h"

#include <gtest/gtest.h>

#include "runtime/BuildInfo.h"

namespace {

Bundle bundleNamed(const QVariant& name) { return Bundle(QVariantMap{{QStringLiteral("CFBundleName"), name}}); }

TEST(Bundle, MainBundleHasTheBuildsFacts) {
  const Bundle& main = Bundle::main();
  EXPECT_EQ(main.bundleName(), QStringLiteral("Trevant"));
  EXPECT_EQ(main.bundleVersion(), QString::fromUtf8(BuildInfo::kBuildVersion));
  EXPECT_EQ(main.shortVersionString(), QString::fromUtf8(BuildInfo::kShortVersion));
  EXPECT_EQ(MainBundleExtensionObj::appNameWithRemovedProSuffix(), QStringLiteral("Trevant"));
}

TEST(Bundle, ReadersAnswerNoneForMissingOrNonStringValues) {
  // The name is a number, the version is a list and the short version is absent.
  // QVariant::toString would turn the first two into "42" and "1", so the readers have to check
  // the stored type instead of converting.
  const Bundle bundle(QVariantMap{{QStringLiteral("CFBundleName"), 42},
                                  {QStringLiteral("CFBundleVersion"), QStringList{QStringLiteral("1")}}});
  EXPECT_FALSE(bundle.bundleName().has_value());
  EXPECT_FALSE(bundle.bundleVersion().has_value());
  EXPECT_FALSE(bundle.shortVersionString().has_value());
  EXPECT_FALSE(bundle.appNameWithRemovedProSuffix().has_value());
}

TEST(Bundle, RemovesOneEditionSuffix) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Trevant Pro", "Trevant"},
      {"Trevant PRO", "Trevant"},
      {"Trevant pro", "Trevant"},
      {"Trevant", "Trevant"},
      {"TrevantPro", "TrevantPro"},  // no space before the suffix
      {" Pro", " Pro"},  // the name is only the suffix
      {"Trevant Pro Pro", "Trevant Pro"},  // only the last suffix goes
      {"Trevant PRO pro", "Trevant PRO"},
      {"Trevant Professional", "Trevant Professional"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(bundleNamed(QString::fromUtf8(name)).appNameWithRemovedProSuffix(), QString::fromUtf8(expected))
        << name;
  }
}

}  // namespace
