/*
 * Checks the two ways a path becomes a display name. Simplified mode takes the last path component
 * and touches neither the name source nor the cache; the other mode asks the source once for each
 * path string and remembers the answer. A fake source counts its lookups, which shows whether an
 * answer came from the cache. The last test goes through the shared cacher and the real source
 * instead.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <QUuid>

#include "foundation/DisplayNameCacher.h"
#include "foundation/FileManagerUtils.h"

namespace {

// A display-name source whose answers the test can change, counting lookups.
struct FakeNames {
  QHash<QString, QString> names;
  int lookups = 0;
  // The returned function holds a pointer to this object, so a FakeNames must outlive the cacher
  // using it. The tests declare it first for that reason.
  DisplayNameCacher::DisplayNameSource source() {
    return [this](const QString& path) {
      ++lookups;
      return names.value(path, "unknown");
    };
  }
};

TEST(DisplayNameCacher, SimplifiedNamesAreLastPathComponentsAndAreNotCached) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/home/user/Documents", "Documents"},
      {"/home/user/Documents/", "Documents"},
      {"/home/user/Documents//", "Documents"},
      {"/usr/share/applications/Editor.app", "Editor.app"},
      {"/home/user/report.final.pdf", "report.final.pdf"},
      {"/", "/"},
      {"//", "/"},
      {"relative", "relative"},
      {"", ""},
  };
  FakeNames fake;
  DisplayNameCacher cacher(fake.source());
  cacher.setUseSimplified(true);
  for (const auto& c : cases) {
    EXPECT_EQ(cacher.displayNameAtPath(c.path), QString(c.name)) << c.path;
  }
  EXPECT_EQ(fake.lookups, 0);
  EXPECT_TRUE(cacher.cache().cache().isEmpty());
}

TEST(DisplayNameCacher, PlatformNameIsLookedUpOncePerPathString) {
  FakeNames fake;
  fake.names = {{"/data/a", "Alpha"}, {"/data/a/", "Alpha too"}};
  DisplayNameCacher cacher(fake.source());
  EXPECT_FALSE(cacher.useSimplified());
  EXPECT_EQ(cacher.displayNameAtPath("/data/a"), "Alpha");

  // The source now disagrees with the cache, so the next answer tells which of them was used.
  fake.names["/data/a"] = "Renamed";
  EXPECT_EQ(cacher.displayNameAtPath("/data/a"), "Alpha") << "a remembered name is kept";
  EXPECT_EQ(cacher.displayNameAtPath("/data/a/"), "Alpha too") << "another path string is another key";
  // One lookup for each spelling of the path; the repeated request for "/data/a" added none.
  EXPECT_EQ(fake.lookups, 2);
}

TEST(DisplayNameCacher, SwitchingModesNeitherFillsNorClearsTheCache) {
  FakeNames fake;
  fake.names = {{"/data/a", "Alpha"}};
  DisplayNameCacher cacher(fake.source());
  EXPECT_EQ(cacher.displayNameAtPath("/data/a"), "Alpha");
  cacher.setUseSimplified(true);
  EXPECT_EQ(cacher.displayNameAtPath("/data/a"), "a");
  // This path is asked for in simplified mode alone. Had that mode stored its answer, the cache
  // would hold two entries at the end instead of one.
  EXPECT_EQ(cacher.displayNameAtPath("/data/b"), "b");
  cacher.setUseSimplified(false);
  EXPECT_EQ(cacher.displayNameAtPath("/data/a"), "Alpha");
  EXPECT_EQ(fake.lookups, 1);
  EXPECT_EQ(cacher.cache().cache().size(), 1);
}

TEST(FileManagerUtils, AMissingPathGetsItsLastComponentThroughTheSharedCache) {
  // The shared cacher lives as long as the process, so a fresh random name keeps entries from
  // other tests or repeated runs out of this one.
  const QString name = "missing-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString path = "/nonexistent-folder/" + name + "/";
  EXPECT_EQ(FileManagerUtils::zv_displayNameAtPath(path), name);
  EXPECT_EQ(&DisplayNameCacher::shared(), &DisplayNameCacher::shared());
  // The key keeps the trailing slash of the requested path, although the stored name has none.
  EXPECT_EQ(DisplayNameCacher::shared().cache().cache().value(path), name) << "the answer is cached too";
}

}  // namespace
