#include "desktop/OpenWindowPlaces.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "TempDir.h"

namespace {

QStringList placeFiles(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::System); }

TEST(OpenWindowPlaces, EachInstanceSeesTheOthersPlacesButNotItsOwn) {
  TempDir dir;
  const QString folder = dir.qpath() + "/windows";
  OpenWindowPlaces first(folder);
  auto second = std::make_unique<OpenWindowPlaces>(folder);
  EXPECT_TRUE(first.others().isEmpty()) << "nothing recorded yet";
  first.record(QPoint(120, 80));
  second->record(QPoint(148, 108));
  second->record(QPoint(-5, 7));  // moved: only the last place counts
  EXPECT_EQ(first.others(), QList<QPoint>{QPoint(-5, 7)});
  EXPECT_EQ(second->others(), QList<QPoint>{QPoint(120, 80)});
  EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);

  second.reset();
  EXPECT_TRUE(first.others().isEmpty()) << "an ended instance takes its place with it";
  EXPECT_EQ(placeFiles(folder).size(), 1);
}

TEST(OpenWindowPlaces, APlaceNobodyHoldsIsLeftOverAndGoes) {
  TempDir dir;
  const QString folder = dir.qpath() + "/windows";
  OpenWindowPlaces live(folder);
  // What an instance that was killed leaves behind: a file without a lock,
  // and a damaged one.
  for (const char* name : {"window-killed", "window-damaged"}) {
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name == QByteArray("window-killed") ? "300 200\n" : "not a place");
  }
  EXPECT_TRUE(live.others().isEmpty());
  EXPECT_EQ(placeFiles(folder).size(), 1) << placeFiles(folder).join(' ').toStdString();
}

// Without a runtime folder the places live in the temporary folder, which no
// session's end clears: the last instance takes the folder with it, and
// what a killed instance left goes too.
TEST(OpenWindowPlaces, TheLastInstanceTakesTheFolderWithIt) {
  TempDir dir;
  const QString folder = dir.qpath() + "/windows";
  auto first = std::make_unique<OpenWindowPlaces>(folder);
  auto second = std::make_unique<OpenWindowPlaces>(folder);
  QFile killed(folder + "/window-killed");
  ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
  killed.write("300 200\n");
  killed.close();
  first.reset();
  EXPECT_TRUE(QFileInfo(folder).isDir()) << "a running instance keeps it";
  second.reset();
  EXPECT_FALSE(QFileInfo::exists(folder));
  OpenWindowPlaces third(folder);
  third.record(QPoint(4, 5));
  EXPECT_EQ(placeFiles(folder).size(), 1) << "a later instance makes it again";
}

TEST(OpenWindowPlaces, AFolderThatIsNotThisUsersOwnIsNotUsed) {
  TempDir dir;
  dir.makeDir("elsewhere");
  const QString link = dir.qpath() + "/windows";
  ASSERT_TRUE(QFile::link(dir.qpath() + "/elsewhere", link));
  OpenWindowPlaces first(link);
  OpenWindowPlaces second(link);
  first.record(QPoint(1, 2));
  EXPECT_TRUE(second.others().isEmpty());
  EXPECT_TRUE(placeFiles(dir.qpath() + "/elsewhere").isEmpty());
}

}  // namespace
