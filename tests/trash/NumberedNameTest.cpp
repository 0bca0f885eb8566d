#include "files/NumberedName.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <string>

#include "SampleItemTree.h"
#include "TempDir.h"
#include "trash/FreedesktopTrash.h"

namespace {

QByteArray repeated(const char* text, int times) { return QByteArray(text).repeated(times); }

bool isWholeUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

}  // namespace

// A numbered name never outgrows what the folder allows: the stem gives
// way, on a character's boundary, and the extension and the number stay.
TEST(NumberedName, ANumberedNameFitsTheLongestNameAllowed) {
  struct Case {
    const char* what;
    QByteArray name;
    bool folder;
    int number;
    qsizetype maxLength;
    QByteArray expected;
  };
  const QByteArray longFile = repeated("a", 251) + ".mp4";  // 255 bytes
  const Case cases[] = {
      {"a short name", "report.pdf", false, 1, NAME_MAX, "report 1.pdf"},
      {"the longest file name", longFile, false, 1, NAME_MAX, repeated("a", 249) + " 1.mp4"},
      {"the longest file name, tenth", longFile, false, 10, NAME_MAX, repeated("a", 248) + " 10.mp4"},
      {"the longest folder name", repeated("d", 255), true, 2, NAME_MAX, repeated("d", 253) + " 2"},
      {"a name that fits as it is", longFile, false, 0, NAME_MAX, longFile},
      {"a name longer than the room", longFile, false, 0, 245, repeated("a", 241) + ".mp4"},
      {"an extension with no room for a stem", "x." + repeated("e", 253), false, 3, NAME_MAX,
       ("x." + repeated("e", 253)).left(253) + " 3"},
      // é is two bytes: 127 of them and "ab" make 256 bytes, cut to 253.
      {"a cut inside a character", "ab" + repeated("\xc3\xa9", 126) + ".t", false, 1, NAME_MAX,
       "ab" + repeated("\xc3\xa9", 124) + " 1.t"},
      {"a folder's dot starts no extension", "photos.2023", true, 2, NAME_MAX, "photos.2023 2"},
      {"a first dot starts none", ".bashrc", false, 2, NAME_MAX, ".bashrc 2"},
      {"a last dot starts none", "trail.", false, 2, NAME_MAX, "trail. 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray numbered = NumberedName::numbered(c.name, c.folder, c.number, c.maxLength);
    EXPECT_EQ(numbered, c.expected);
    EXPECT_LE(numbered.size(), c.maxLength);
    EXPECT_TRUE(isWholeUtf8(numbered));
  }
}

// Items with the longest names a folder allows go to the Trash, one after
// another under the same name: their entries and info files fit.
TEST(NumberedName, ItemsWithTheLongestNamesGoToTheTrash) {
  TempDir dir;
  FreedesktopTrash trash(QByteArray::fromStdString(dir.file("Trash")), getuid(), getgid());
  const std::string name = std::string(251, 'v') + ".mp4";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    dir.makeDir("from" + std::to_string(round));
    const std::string item = dir.file("from" + std::to_string(round) + "/" + name);
    SampleItemTree::writeFile(item, "video");
    const FileOperationOutcome outcome = trash.trashItem(QByteArray::fromStdString(item));
    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
    const QByteArray trashed = outcome.path.mid(outcome.path.lastIndexOf('/') + 1);
    EXPECT_TRUE(trashed.endsWith(round == 0 ? ".mp4" : (" " + std::to_string(round) + ".mp4").c_str())) << trashed.constData();
    EXPECT_TRUE(QFile::exists(QString::fromUtf8(QByteArray::fromStdString(dir.file("Trash/info/")) + trashed + ".trashinfo")));
  }
}

// The first free name is the name itself, else the lowest free number from
// the first one asked, each candidate fitted as a numbered name is.
TEST(NumberedName, TheFirstFreeNameSkipsTakenNumbersAndFits) {
  const QByteArray longFile = repeated("a", 251) + ".mp4";
  struct Case {
    const char* what;
    QByteArray name;
    QList<QByteArray> taken;
    QByteArray expected;
  };
  const Case cases[] = {
      {"free as it is", "notes.txt", {}, "notes.txt"},
      {"taken", "notes.txt", {"notes.txt"}, "notes 2.txt"},
      {"2 and 3 taken too", longFile, {longFile, repeated("a", 249) + " 2.mp4", repeated("a", 249) + " 3.mp4"}, repeated("a", 249) + " 4.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NumberedName::firstFree(c.name, false, 2, [&](const QByteArray& name) { return c.taken.contains(name); }),
              c.expected);
  }
}
