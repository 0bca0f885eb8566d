#include "foundation/ProductIdentity.h"

#include <gtest/gtest.h>

#include "foundation/Bundle.h"

namespace {

Bundle identityVersionBundle(const std::optional<QString>& release, const std::optional<QString>& build) {
  QVariantMap info;
  if (release) info.insert(QStringLiteral("CFBundleShortVersionString"), *release);
  if (build) info.insert(QStringLiteral("CFBundleVersion"), *build);
  return Bundle(info);
}

struct IdentityVersionCase {
  std::optional<QString> release;
  std::optional<QString> build;
  std::optional<QString> subId;
  QString withBuildNumber;
  QString withMarks;
};

}  // namespace

TEST(ProductIdentityTexts, ReleaseBuildAndSubIdentifierCombine) {
  const auto s = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
  const std::vector<IdentityVersionCase> cases = {
      {s("2.4"), s("113"), std::nullopt, "2.4 (113)", "2.4 (113) Pro"},
      {s("2.4"), s("113"), s("7"), "2.4 (113.7)", "2.4 (113.7) Pro"},
      {s("2.4"), s("2.4"), std::nullopt, "2.4", "2.4 (2.4) Pro"},
      // The sub-identifier makes an equal build differ.
      {s("2.4"), s("2.4"), s("7"), "2.4 (2.4.7)", "2.4 (2.4.7) Pro"},
      {s("2.4"), s("113"), s(""), "2.4 (113)", "2.4 (113) Pro"},
      {s("2.4"), std::nullopt, s("7"), "2.4", "2.4 Pro"},
      {std::nullopt, s("113"), std::nullopt, "", " Pro"},
      // A text already carrying the mark gets no second one.
      {s("2.4 Pro"), std::nullopt, std::nullopt, "2.4 Pro", "2.4 Pro"},
      {s("2.4 PRO"), std::nullopt, std::nullopt, "2.4 PRO", "2.4 PRO"},
      {s("2.4"), s("113 pro"), std::nullopt, "2.4 (113 pro)", "2.4 (113 pro) Pro"},
  };
  for (const IdentityVersionCase& c : cases) {
    const Bundle bundle = identityVersionBundle(c.release, c.build);
    const std::string label = c.release.value_or("-").toStdString() + "/" + c.build.value_or("-").toStdString() +
                              "/" + c.subId.value_or("-").toStdString();
    EXPECT_EQ(ProductIdentity::releaseVersionWithBuildNumber(bundle, c.subId), c.withBuildNumber) << label;
    EXPECT_EQ(ProductIdentity::releaseVersionWithBuildNumberWithMarks(bundle, c.subId), c.withMarks) << label;
  }
}

TEST(ProductIdentityTexts, TheNameFallsBackWhenTheBundleHasNone) {
  EXPECT_EQ(ProductIdentity::appName(Bundle(QVariantMap{})), "Vestrel");
  EXPECT_EQ(ProductIdentity::appName(Bundle(QVariantMap{{QStringLiteral("CFBundleName"), 7}})), "Vestrel")
      << "a name that is not text counts as none";
  EXPECT_EQ(ProductIdentity::appName(Bundle(QVariantMap{{QStringLiteral("CFBundleName"), QStringLiteral("Kit")}})),
            "Kit");
}

TEST(ProductIdentityTexts, TheRunningApplicationReadsItsOwnBuild) {
  EXPECT_EQ(ProductIdentity::appName(), "Trevant");
  EXPECT_EQ(ProductIdentity::releaseVersionWithBuildNumber(), "1.0.0 (100)");
  EXPECT_FALSE(ProductIdentity::bundleIdentifier().isEmpty());
}
