// Root's notes of a handover it could not finish, and how the next run into
// that Trash finishes one: only as the scan that chose the object read it.
#include "rootfiles/PendingHandover.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScannedBelow.h"
#include "TempDir.h"
#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"
#include "rootfiles/RootNotes.h"
#include "rootfiles/ScannedEntries.h"
#include "rootfiles/TreeOwnership.h"

namespace {

constexpr uid_t kNotedOwner = 64973;
constexpr uid_t kNotedUser = 65534;
constexpr gid_t kNotedGroup = 65534;

uid_t notedOwnerOf(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return uid_t(-1);
  return status.st_uid;
}

// The note root keeps for the object at `path`, by its path in /run.
std::string noteOf(const std::string& path) {
  const FileIdentity object = FileIdentity::of(QByteArray::fromStdString(path)).value();
  return "/run/trevant/handover2-" + std::to_string(object.device) + '-' + std::to_string(object.inode);
}

bool entryThere(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// His folder `name` in a Trash's files/ folder, holding "read" and "later",
// each a file of his; the scan that chose it read what is there when it
// answers.
class NotedHandover : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root writes handover notes";
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    dir_.makeDir("files");
    files_ = FileDescriptor(::open(dir_.file("files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(files_.valid());
  }
  void TearDown() override {
    for (const std::string& note : notes_) ::unlink(note.c_str());
  }

  std::string plant(const std::string& name) {
    const std::string object = "files/" + name;
    dir_.writeFile(object + "/read", 4);
    dir_.writeFile(object + "/also read", 4);
    for (const char* entry : {"", "/read", "/also read"})
      EXPECT_EQ(::lchown(dir_.file(object + entry).c_str(), kNotedOwner, kNotedOwner), 0);
    notes_.push_back(noteOf(dir_.file(object)));
    return dir_.file(object);
  }
  // A run that noted the handover of `object` for her and was killed then:
  // its note stays, with what it says.
  void killedAfterNoting(const std::string& object, const ScannedEntries& scanned,
                         const std::function<void(PendingHandover&, int objectFd)>& before = nullptr) {
    const FileDescriptor opened(::open(object.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    ASSERT_TRUE(opened.valid());
    PendingHandover pending(opened.get());
    const QByteArray name = QByteArray::fromStdString(object.substr(object.rfind('/') + 1));
    ASSERT_EQ(pending.write(files_.get(), name, kNotedOwner, kNotedUser, kNotedGroup, scanned), 0);
    if (before) before(pending, opened.get());
    ASSERT_TRUE(entryThere(noteOf(object)));
  }

  TempDir dir_;
  FileDescriptor files_;
  std::vector<std::string> notes_;
};

// A walk killed before it ended is finished by the next run into that
// Trash as the note says the scan read the object: what came in since, or
// changed since, stays his; the note goes once the handover is whole.
TEST_F(NotedHandover, AKilledWalkIsFinishedOnlyAsTheScanReadTheObject) {
  const std::string object = plant("item");
  const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(QByteArray::fromStdString(object));
  dir_.writeFile("files/item/later", 4);
  dir_.writeFile("files/item/also read", 8);
  for (const char* entry : {"/later", "/also read"}) ASSERT_EQ(::lchown((object + entry).c_str(), kNotedOwner, kNotedOwner), 0);
  killedAfterNoting(object, *scanned);

  EXPECT_EQ(PendingHandover::finishIn(files_.get()), 1);
  EXPECT_EQ(notedOwnerOf(object), kNotedUser);
  EXPECT_EQ(notedOwnerOf(object + "/read"), kNotedUser);
  EXPECT_EQ(notedOwnerOf(object + "/later"), kNotedOwner) << "came in after the scan";
  EXPECT_EQ(notedOwnerOf(object + "/also read"), kNotedOwner) << "written after the scan";
  EXPECT_FALSE(entryThere(noteOf(object))) << "whole, as far as it goes";
}

// A walk that ended noting what it could not give: the next run gives each
// such entry only while it is still as the scan read it (its number alone
// is not enough); the object's name may hold any byte but a slash.
TEST_F(NotedHandover, EntriesAWalkLeftAreGivenLaterOnlyWhileAsTheScanReadThem) {
  const std::string object = plant("odd\nname %2F");
  const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(QByteArray::fromStdString(object));
  killedAfterNoting(object, *scanned, [&](PendingHandover& pending, int) {
    TreeOwnership::Outcome left;
    for (const char* name : {"read", "also read"}) {
      const std::optional<FileIdentity> identity = FileIdentity::of(QByteArray::fromStdString(object + '/' + name));
      left.leftEntries.push_back({name, *identity, "-"});
      ++left.left;
    }
    ASSERT_EQ(pending.walkEnded(left), 0);
  });
  // One of them is written since: the object it was, but not as the scan
  // read it.
  dir_.writeFile("files/odd\nname %2F/also read", 8);
  ASSERT_EQ(::lchown((object + "/also read").c_str(), kNotedOwner, kNotedOwner), 0);

  EXPECT_EQ(PendingHandover::finishIn(files_.get()), 1);
  EXPECT_EQ(notedOwnerOf(object + "/read"), kNotedUser);
  EXPECT_EQ(notedOwnerOf(object + "/also read"), kNotedOwner);
  EXPECT_EQ(notedOwnerOf(object), kNotedOwner) << "the walk had not left the object itself";
  EXPECT_FALSE(entryThere(noteOf(object)));
}

// A note of the form before this one, which named only when a handover
// began, gives nothing and is left alone; one that cannot be read whole is
// done with; one for another Trash is neither finished nor taken.
TEST_F(NotedHandover, NotesThatSayNothingOfTheScanGiveNothing) {
  const std::string object = plant("item");
  const FileIdentity identity = FileIdentity::of(QByteArray::fromStdString(object)).value();
  struct stat files {};
  ASSERT_EQ(::fstat(files_.get(), &files), 0);
  const std::string older = "/run/trevant/handover-" + std::to_string(identity.device) + '-' + std::to_string(identity.inode);
  notes_.push_back(older);
  const FileDescriptor notes(RootNotes::openFolder());
  ASSERT_TRUE(notes.valid());
  const QByteArray olderText = "- -\n" + FileIdentity::of(files).text() + "\n" + QByteArray::number(kNotedOwner) + "\n65534\n65534\n1.000000000\n-\nitem";
  ASSERT_TRUE(RootNotes::replaced(notes.get(), QByteArray::fromStdString(older.substr(13)), olderText, false).valid());
  EXPECT_EQ(PendingHandover::finishIn(files_.get()), 0);
  EXPECT_TRUE(entryThere(older)) << "left alone";
  EXPECT_EQ(notedOwnerOf(object + "/read"), kNotedOwner);

  // Another Trash's note: neither finished nor taken.
  TempDir other;
  other.makeDir("files");
  const std::string elsewhere = plant("elsewhere");
  const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(QByteArray::fromStdString(elsewhere));
  killedAfterNoting(elsewhere, *scanned);
  const FileDescriptor otherFiles(::open(other.file("files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  EXPECT_EQ(PendingHandover::finishIn(otherFiles.get()), 0);
  EXPECT_TRUE(entryThere(noteOf(elsewhere)));
  EXPECT_EQ(notedOwnerOf(elsewhere + "/read"), kNotedOwner);
  EXPECT_EQ(PendingHandover::finishIn(files_.get()), 1);
  EXPECT_EQ(notedOwnerOf(elsewhere + "/read"), kNotedUser);
}

}  // namespace
