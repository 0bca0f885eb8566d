/*
 * Checks which folder the event service is given for its data, with a temporary home for each run.
 * A proposed path that does not name the bundle is replaced by the deepest folder that can be made
 * under the home, while one that already names it comes back unchanged.
 */
#include "analytics/EventServiceStoreRedirector.h"

#include "QtMessages.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QFileInfo>

namespace {

const QString kBundle = QStringLiteral("com.zelvane.Vestrel");

}  // namespace

TEST(EventServiceStoreRedirector, KeepsAFolderNamingTheBundleAndOtherwiseTakesTheDeepestItCan) {
  enum class Blocked {
    nothing,
    serviceFolder,
    applicationFolder
  };
  struct Case {
    const char* name;
    Blocked blocked;
    const char* expectedRelative;
    bool logged;
  };
  const Case cases[] = {
      {"fresh", Blocked::nothing, "com.zelvane.Vestrel/eventservice", false},
      {"service folder blocked by a file", Blocked::serviceFolder, "com.zelvane.Vestrel", false},
      {"application folder blocked by a file", Blocked::applicationFolder, "com.zelvane.Vestrel/eventservice", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    // Only the inner folder is blocked, so the answer steps back to its parent and nothing is
    // logged.
    if (c.blocked == Blocked::serviceFolder) home.writeFile("com.zelvane.Vestrel/eventservice");
    // A file here stops both folders from being made. The full path is still the answer, and one
    // message is logged.
    if (c.blocked == Blocked::applicationFolder) home.writeFile("com.zelvane.Vestrel");
    QString answer;
    const QStringList messages = qtMessagesDuring([&] {
      answer = EventServiceStoreRedirector::redirectedDataDirectory(home.qpath() + "/EventServiceClient", kBundle, home.qpath());
    });
    EXPECT_EQ(answer, home.qpath() + "/" + c.expectedRelative);
    EXPECT_EQ(messages, c.logged ? QStringList{"EventServiceStoreRedirector. Failed to manage directory."} : QStringList{});
    if (c.blocked == Blocked::nothing) {
      EXPECT_TRUE(QFileInfo(answer).isDir());
      // The folder made by the call must not be readable by the group.
      EXPECT_EQ(QFileInfo(answer).permissions() & QFile::ReadGroup, 0);
    }
  }
}

TEST(EventServiceStoreRedirector, LeavesAFolderThatAlreadyNamesTheBundleAlone) {
  TempDir home;
  // The spelling in other letter cases also counts as naming the bundle, and the name may stand in
  // the middle of the path or at its end.
  for (const QString& own : {home.qpath() + "/COM.ZELVANE.vestrel/data", home.qpath() + "/x/com.zelvane.Vestrel"}) {
    EXPECT_EQ(EventServiceStoreRedirector::redirectedDataDirectory(own, kBundle, home.qpath()), own);
  }
  EXPECT_FALSE(QFileInfo::exists(home.qpath() + "/com.zelvane.Vestrel"));
}
