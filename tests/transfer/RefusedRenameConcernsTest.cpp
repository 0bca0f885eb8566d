// A move that the file system refuses, within it or before anything is
// copied to another, names what refused it: the source's folder when that lets no entry go, the
// destination's folder when that takes none, the item itself in a sticky
// folder of another's, and the destination's name when that is taken;
// never a destination that was not made.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "OtherDeviceDir.h"
#include "SampleItemTree.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "transfer/ItemMover.h"

namespace refused_rename_concerns {

namespace fs = std::filesystem;

// Serves as both the user id and the group id of the moves. The test makes its folders and files
// as root, so for this user the permission bits for others decide what is refused.
constexpr uid_t kNobody = 65534;

// Which path the outcome has to carry. The switch in the test turns each value into a full path,
// since the folders differ from row to row.
enum class Concerned {
  sourceFolder,
  destinationFolder,
  item,
  destination
};

struct Case {
  const char* name;
  bool across;  // to another file system
  mode_t sourceFolderMode;
  mode_t destinationFolderMode;
  // When set, a file with the item's name but other bytes is in the destination's folder before
  // the move.
  bool destinationTaken;
  int errnum;
  Concerned concerned;
};

// Mode 0555 leaves others no write permission, which gives EACCES. Mode 01777 lets everyone write,
// but the sticky bit lets only the owner of the entry or of the folder take an entry away, which
// gives EPERM. Where both folders refuse, the source's folder is the one expected.
const Case kCases[] = {
    {"the source's folder cannot be written", false, 0555, 0777, false, EACCES, Concerned::sourceFolder},
    {"the destination's folder cannot be written", false, 0777, 0555, false, EACCES, Concerned::destinationFolder},
    {"neither folder can be written", false, 0555, 0555, false, EACCES, Concerned::sourceFolder},
    {"the item is another's in a sticky folder", false, 01777, 0777, false, EPERM, Concerned::item},
    {"the destination's name is taken", false, 0777, 0777, true, EEXIST, Concerned::destination},
    {"the source's folder cannot be written, across", true, 0555, 0777, false, EACCES, Concerned::sourceFolder},
    {"the item is another's in a sticky folder, across", true, 01777, 0777, false, EPERM, Concerned::item},
};

TEST(RefusedRenameConcerns, ARefusedMoveNamesWhatRefusedIt) {
  if (::getuid() != 0) GTEST_SKIP() << "the moves are made as another user, whom root's folders refuse";
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.name);
    TempDir dir;
    const OtherDeviceDir other;
    // A skip ends the whole test, not just this row. The rows that go across stand last in the
    // table, so the others have run by then.
    if (each.across && !other.differsFrom(dir.path())) GTEST_SKIP() << "no other file system to move to";
    // The other user needs search permission on the parent folders, or the move would fail there
    // instead of at the folder under test.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(other.path().c_str(), 0755), 0);
    const std::string source = dir.file("src"), destination = each.across ? other.file("dest") : dir.file("dest");
    dir.makeDir("src");
    ASSERT_TRUE(fs::create_directory(destination));
    SampleItemTree::writeFile(source + "/stuck.bin", "the item's bytes");
    if (each.destinationTaken) SampleItemTree::writeFile(destination + "/stuck.bin", "another's bytes");
    // Set with chmod because the umask does not cut its bits, unlike those of a newly made folder.
    ASSERT_EQ(::chmod(source.c_str(), each.sourceFolderMode), 0);
    ASSERT_EQ(::chmod(destination.c_str(), each.destinationFolderMode), 0);

    // The error text and the path are joined into one string, so a single comparison checks both.
    // An unwritable source folder gives "Permission denied @ " and that folder's path.
    const std::string answer = runAsUser(kNobody, kNobody, [&] {
      const FileOperationOutcome outcome = ItemMover::moveItem(QByteArray::fromStdString(source + "/stuck.bin"),
                                                               QByteArray::fromStdString(destination + "/stuck.bin"));
      return std::string(std::strerror(outcome.errnum)) + " @ " + outcome.path.toStdString();
    });
    std::string named;
    switch (each.concerned) {
      case Concerned::sourceFolder:
        named = source;
        break;
      case Concerned::destinationFolder:
        named = destination;
        break;
      case Concerned::item:
        named = source + "/stuck.bin";
        break;
      case Concerned::destination:
        named = destination + "/stuck.bin";
        break;
    }
    EXPECT_EQ(answer, std::string(std::strerror(each.errnum)) + " @ " + named);
    EXPECT_EQ(TrashFixture::contentOf(QByteArray::fromStdString(source + "/stuck.bin")), "the item's bytes")
        << "left where it was";
  }
}

}  // namespace refused_rename_concerns
