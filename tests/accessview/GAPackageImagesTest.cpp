/*
 * Checks where GAPackageImages looks for an image and in which order: the package, the
 * application, the application's icon and at last an empty picture. The parameterized test passes
 * in its own sources, which log each question and return icons of known colours, so both the
 * result and the order can be seen. The last test uses the real sources, with a marker as window
 * icon to reveal any fallback.
 */
#include "accessview/GAPackageImages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPixmap>

namespace {

QIcon solidIcon(Qt::GlobalColor color) {
  QPixmap pixmap(4, 4);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// The three flags say which sources have something to give, and expected names the one that must
// win.
struct ImageLookupCase {
  const char* what;
  bool inPackage;
  bool inApplication;
  bool hasApplicationIcon;
  const char* expected;  // "package", "application", "icon" or "empty"
};

class GAPackageImagesChain : public ::testing::TestWithParam<ImageLookupCase> {};

TEST_P(GAPackageImagesChain, TakesTheFirstPlaceThatHasTheImage) {
  const ImageLookupCase& c = GetParam();
  const QIcon package = solidIcon(Qt::red);
  const QIcon application = solidIcon(Qt::green);
  const QIcon appIcon = solidIcon(Qt::blue);
  QStringList asked;
  // The lambdas refer to locals of the test, so the sources must not be used after it returns. A
  // null QIcon is how a source says that it has nothing.
  GAPackageImages::Sources sources{
      [&](const QString& name) {
        asked << "package:" + name;
        return c.inPackage ? package : QIcon();
      },
      [&](const QString& name) {
        asked << "application:" + name;
        return c.inApplication ? application : QIcon();
      },
      [&] { return c.hasApplicationIcon ? appIcon : QIcon(); },
  };
  const QIcon found = GAPackageImages::image(QStringLiteral("pref_ga_lock_icon"), sources);
  // Each icon has a cache key of its own, so the key tells which source the result came from.
  const std::map<std::string, qint64> keys = {
      {"package", package.cacheKey()}, {"application", application.cacheKey()}, {"icon", appIcon.cacheKey()}};
  if (std::string(c.expected) == "empty") {
    // A pixmap icon does not offer a size above its own, so asking for 100 by 100 reveals the real
    // 10 by 10.
    EXPECT_EQ(found.actualSize(QSize(100, 100)), QSize(10, 10)) << c.what;
    EXPECT_EQ(found.pixmap(10, 10).toImage().pixelColor(5, 5).alpha(), 0) << c.what;
  } else {
    EXPECT_EQ(found.cacheKey(), keys.at(c.expected)) << c.what;
  }
  // value() gives an empty string past the end of the list, so a missing question fails the check
  // instead of stopping the run.
  EXPECT_EQ(asked.value(0), "package:pref_ga_lock_icon") << c.what;
  if (!c.inPackage) {
    EXPECT_EQ(asked.value(1), "application:pref_ga_lock_icon") << c.what;
  }
}

// Each row takes away one more source, so each step of the chain wins once.
INSTANTIATE_TEST_SUITE_P(FallbackOrder, GAPackageImagesChain,
                         ::testing::Values(ImageLookupCase{"package first", true, true, true, "package"},
                                           ImageLookupCase{"then the application", false, true, true, "application"},
                                           ImageLookupCase{"then the application icon", false, false, true, "icon"},
                                           ImageLookupCase{"else 10 by 10 empty", false, false, false, "empty"}));

TEST(GAPackageImagesDefault, FindsTheIllustrationsOwnImagesAndFallsBackToTheWindowIcon) {
  const QIcon savedIcon = QApplication::windowIcon();
  const QIcon marker = solidIcon(Qt::magenta);
  // The window icon is the last source before the empty picture. With a colour of its own there,
  // an image that was not found gives itself away.
  QApplication::setWindowIcon(marker);
  for (const char* name : {"pref_ga_lock_icon", "pref_ga_appslist_bg", "pref_ga_granted_check", "pref_ga_help1",
                           "pref_ga_help2", "pref_ga_help3", "pref_ga_1help_bg", "pref_ga_2help_bg",
                           "pref_ga_3help_bg", "pref_ga_sections_microphone", "pref_ga_sections_home"}) {
    const QIcon icon = GAPackageImages::image(QString::fromLatin1(name));
    EXPECT_FALSE(icon.isNull()) << name;
    EXPECT_NE(icon.pixmap(8, 8).toImage(), marker.pixmap(8, 8).toImage()) << name << " fell back to the icon";
  }
  const QIcon missing = GAPackageImages::image(QStringLiteral("no_such_image_anywhere"));
  EXPECT_EQ(missing.pixmap(4, 4).toImage(), marker.pixmap(4, 4).toImage());
  // The window icon belongs to the whole application, so later tests would see the marker. The
  // checks above are EXPECTs, which go on after a failure; an ASSERT would return and skip this
  // line.
  QApplication::setWindowIcon(savedIcon);
}

}  // namespace
