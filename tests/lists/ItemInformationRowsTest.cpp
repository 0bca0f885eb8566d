/*
 * Checks the name, value and tooltip rows that describe an item: folders, volumes, other entries
 * and items of a scanned tree. A test sets up an item, passes it to infoParameters and compares
 * the rows in order, since their order is part of the result. Dates and sizes are formatted for a
 * locale and a time zone, which the fixture fixes for the length of a test. Items of a scanned
 * tree have their dates read from disk, so their test works on a real file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "FixedLocaleAndZone.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "lists/ItemInformationRows.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"

namespace {

// English (United States) and a zone ten hours ahead of UTC; the paths name nothing on disk, so the entries carry only
// the dates a test gives them.
class InformationRows : public ::testing::Test {
 protected:
  // The trailing Z in the text makes the result UTC, so the expected dates must allow for the ten
  // hours of the zone.
  static QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

 private:
  // No test reads this member; it matters by existing while the test runs.
  FixedLocaleAndZone locale_;
};

struct Row {
  const char* name;
  QString value;
  // Left out, it means that the row must have no tooltip, not that the tooltip goes unchecked.
  std::optional<QString> tooltip = std::nullopt;
};

void expectRows(const QList<ItemParameter>& rows, const std::vector<Row>& expected) {
  // Stops before the loop would index past the end of the shorter list. It leaves this helper
  // only; the calling test goes on.
  ASSERT_EQ(rows.size(), static_cast<qsizetype>(expected.size()));
  for (size_t at = 0; at < expected.size(); ++at) {
    SCOPED_TRACE(expected[at].name);
    EXPECT_EQ(rows[at].name, QString::fromUtf8(expected[at].name));
    EXPECT_EQ(rows[at].value, expected[at].value);
    EXPECT_EQ(rows[at].tooltip, expected[at].tooltip);
  }
}

TEST_F(InformationRows, FolderShowsKindDatesAndTheFolderItLiesIn) {
  FolderItem documents("/kit-nowhere/home/al/Documents", "Documents", 0, 0, 0);
  documents.setPcreatedDate(utc("2021-03-04T20:00:00Z"));  // already 5 March in the zone
  documents.setPmodDate(utc("2024-12-14T09:30:00Z"));
  // 20:00 UTC on 4 March is 06:00 on 5 March in the zone, while 09:30 UTC becomes 19:30 on the
  // same day. "Where" shows the last part of the parent's path and keeps the full parent path for
  // the tooltip.
  expectRows(ItemInformationRows::infoParameters(documents),
             {{"Kind", "Folder"},
              {"Created", "Mar 5, 2021"},
              {"Modified", "Dec 14, 2024"},
              {"Where", "al", QString("/kit-nowhere/home/al")}});
}

TEST_F(InformationRows, FolderWithoutDatesShowsDashes) {
  FolderItem folder("/kit-nowhere/top", "top", 0, 0, 0);
  // An empty QDateTime is invalid and shows as "-" for a folder; items of a scanned tree show "_"
  // instead.
  folder.setPcreatedDate({});
  folder.setPmodDate({});
  expectRows(ItemInformationRows::infoParameters(folder),
             {{"Kind", "Folder"}, {"Created", "-"}, {"Modified", "-"}, {"Where", "kit-nowhere", QString("/kit-nowhere")}});
}

// Names reach the rows as they are: the view that shows them escapes them.
TEST_F(InformationRows, WhereKeepsMarkupCharactersNewlinesAndUndecodableBytes) {
  struct Case {
    QByteArray path;
    QString where;
    QString tooltip;
  };
  // A lone 0xE9 byte is not valid UTF-8, so decoding puts this replacement character in its place.
  const QString replacement(QChar(0xFFFD));
  const Case cases[] = {
      {"/srv/R&D <x>/inner", "R&D <x>", "/srv/R&D <x>"},
      {"/srv/two\nlines/inner", "two\nlines", "/srv/two\nlines"},
      {"/srv/caf\xe9/inner", "caf" + replacement, "/srv/caf" + replacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    FolderItem folder(c.path, "inner", 0, 0, 0);
    const QList<ItemParameter> rows = ItemInformationRows::infoParameters(folder);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[3].value, c.where);
    EXPECT_EQ(rows[3].tooltip, c.tooltip);
  }
}

TEST_F(InformationRows, VolumeShowsItsLastSizesAndItsTypeInCapitals) {
  VolumeItem volume("/kit-nowhere/media/disk", "disk", 500'000'000'000, 40'000'000'000, 1000);
  // Replaces the 40 GB given at construction, so "Available" reads 12.5 GB. The units are decimal:
  // 500,000,000,000 bytes are 500 GB.
  volume.setAvailableSize(12'500'000'000);
  volume.setDAVolumeKind("ext4");
  expectRows(ItemInformationRows::infoParameters(volume),
             {{"Kind", "Mount Point"}, {"Capacity", "500 GB"}, {"Available", "12.5 GB"}, {"Type", "EXT4"}});

  volume.setDAVolumeKind(QString());
  EXPECT_EQ(ItemInformationRows::infoParameters(volume).last().value, "-");
}

TEST_F(InformationRows, VolumeWithoutSizesShowsItsKindAlone) {
  VolumeItem volume("/kit-nowhere/mnt/share", "share", 0, 0, 0);
  // The type is set but not shown: with no sizes, the row for it is left out together with theirs.
  volume.setDAVolumeKind("nfs4");
  expectRows(ItemInformationRows::infoParameters(volume), {{"Kind", "Mount Point"}});
}

TEST_F(InformationRows, VolumeThatDoesNotAnswerSaysSoInPlaceOfTheSizesItGaveBefore) {
  VolumeItem volume("/kit-nowhere/mnt/share", "share", 500'000'000'000, 40'000'000'000, 1000);
  volume.setDAVolumeKind("fuse.sshfs");
  // Takes precedence over the sizes, which are still stored in the item; the type row goes as
  // well.
  volume.setAnswering(false);
  expectRows(ItemInformationRows::infoParameters(volume), {{"Kind", "Mount Point"}, {"Status", "Not answering"}});
}

TEST_F(InformationRows, OtherEntryShowsItsKindAlone) {
  // Nothing exists at this path, so the kind must come from the name. "blob" has no ending to go
  // by and gets a dash.
  TopLevelItem notes("/kit-nowhere/notes.txt", "notes.txt", 0, 0, 0);
  expectRows(ItemInformationRows::infoParameters(notes), {{"Kind", "Plain Text Document"}});
  TopLevelItem unknown("/kit-nowhere/blob", "blob", 0, 0, 0);
  expectRows(ItemInformationRows::infoParameters(unknown), {{"Kind", "-"}});
}

TEST_F(InformationRows, KindOfAnUnknownTypeIsADash) {
  EXPECT_EQ(ItemInformationRows::kindText("x-kit/not-a-type"), "-");
}

TEST_F(InformationRows, TreeItemDatesAreReadAnewAndMissingOnesShowAnUnderscore) {
  TempDir dir;
  dir.writeFile("a.bin", 10);
  // 1,600,000,000 seconds is 13 September 2020, 12:26 UTC, and 1,500,000,000 is 14 July 2017,
  // 02:40 UTC. Ten hours more leave both on the same day. The two dates differ, so swapped rows
  // would show.
  const timespec times[2] = {{1'600'000'000, 0}, {1'500'000'000, 0}};  // access, modification
  ASSERT_EQ(utimensat(AT_FDCWD, dir.file("a.bin").c_str(), times, 0), 0);
  TreeFixture fixture;
  // The root takes the path of the real directory, so that the path of "a.bin" leads to the file
  // just written.
  FolderSystemItem* root = fixture.root(dir.path().c_str());
  FileSystemItem* file = fixture.file(root, "a.bin", 10);
  // Present in the tree but never written to disk, like a file deleted after the scan.
  FileSystemItem* gone = fixture.file(root, "gone.bin", 10);

  const QList<ItemParameter> rows = ItemInformationRows::infoParameters(*file);
  ASSERT_EQ(rows.size(), 3);
  // The value is not compared, because utimensat sets access and modification times but not the
  // creation time.
  EXPECT_EQ(rows[0].name, "Created");
  EXPECT_EQ(rows[1].name, "Modified");
  EXPECT_EQ(rows[1].value, "Jul 14, 2017");
  EXPECT_EQ(rows[2].name, "Last opened");
  EXPECT_EQ(rows[2].value, "Sep 13, 2020");

  for (const ItemParameter& row : ItemInformationRows::infoParameters(*gone)) {
    EXPECT_EQ(row.value, "_") << row.name.toStdString();
    EXPECT_FALSE(row.tooltip.has_value());
  }
  EXPECT_EQ(ItemInformationRows::formattedDate(QDateTime()), "_");
}

}  // namespace
