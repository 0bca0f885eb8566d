#include "rootfiles/LiftedFlagsNote.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>

#include "TempDir.h"
#include "files/FileDescriptor.h"
#include "files/FileImmutability.h"

namespace {

// A folder whose flags root lifts; they are cleared again when the test
// ends, so that it can be removed.
struct LockedFolder {
  TempDir dir;
  QByteArray path = QByteArray::fromStdString(dir.file("locked"));
  FileDescriptor fd;

  explicit LockedFolder(FileImmutability::Flags flags) {
    dir.makeDir("locked");
    fd = FileDescriptor(::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    locked = FileImmutability::write(path, flags) == 0;
  }
  ~LockedFolder() { FileImmutability::write(path, {}); }
  bool locked = false;
};

// Lifts the flags of the folder open as `fd` after writing them down, in a
// process then killed before it could give them back.
void liftAndDie(int fd, FileImmutability::Flags flags) {
  const pid_t child = ::fork();
  if (child == 0) {
    auto* note = new LiftedFlagsNote(fd);
    const bool lifted = note->write(flags) == 0 && FileImmutability::writeOpen(fd, {}) == 0;
    ::_exit(lifted ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

// Flags lifted by a process killed before it gave them back come back with
// the next restore, once; flags a living process lifted stay lifted until
// it gives them back itself.
TEST(LiftedFlagsNote, FlagsAKilledProcessLiftedComeBackAndALivingOnesStayItsOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root lifts these flags";
  const FileImmutability::Flags cases[] = {{true, false}, {false, true}, {true, true}};
  for (const FileImmutability::Flags& flags : cases) {
    SCOPED_TRACE(std::string(flags.immutable ? "immutable " : "") + (flags.appendOnly ? "append-only" : ""));
    LockedFolder folder(flags);
    if (!folder.locked) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";

    liftAndDie(folder.fd.get(), flags);
    EXPECT_EQ(FileImmutability::of(folder.path), FileImmutability::Flags{}) << "the killed process lifted them";
    LiftedFlagsNote::restore(folder.fd.get());
    EXPECT_EQ(FileImmutability::of(folder.path), flags);
    // The note went with the restore: a user clearing the flags later is not
    // overruled.
    ASSERT_EQ(FileImmutability::write(folder.path, {}), 0);
    LiftedFlagsNote::restore(folder.fd.get());
    EXPECT_EQ(FileImmutability::of(folder.path), FileImmutability::Flags{});

    ASSERT_EQ(FileImmutability::write(folder.path, flags), 0);
    {
      LiftedFlagsNote living(folder.fd.get());
      ASSERT_EQ(living.write(flags), 0);
      ASSERT_EQ(FileImmutability::writeOpen(folder.fd.get(), {}), 0);
      LiftedFlagsNote::restore(folder.fd.get());
      EXPECT_EQ(FileImmutability::of(folder.path), FileImmutability::Flags{}) << "its writer still works there";
      ASSERT_EQ(FileImmutability::writeOpen(folder.fd.get(), flags), 0);
      living.drop();
    }
    ASSERT_EQ(FileImmutability::write(folder.path, {}), 0);
    LiftedFlagsNote::restore(folder.fd.get());
    EXPECT_EQ(FileImmutability::of(folder.path), FileImmutability::Flags{}) << "no note is left";
  }
}

// A note written again by its writer (flags given back that failed to come
// back, then lifted again) is written through the lock it holds already,
// rather than waiting for itself to let it go.
TEST(LiftedFlagsNote, WrittenAgainByItsWriterWaitsForNoOne) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root writes these notes";
  TempDir dir;
  dir.makeDir("folder");
  const FileDescriptor folder(::open(dir.file("folder").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder.valid());
  const pid_t child = ::fork();
  if (child == 0) {
    LiftedFlagsNote note(folder.get());
    const bool written = note.write({true, false}) == 0 && note.write({true, true}) == 0;
    note.drop();
    ::_exit(written ? 0 : 1);
  }
  int status = 0;
  pid_t ended = 0;
  for (int wait = 0; wait < 100 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++wait) ::usleep(50 * 1000);
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // The killed writer's note goes, and the flags it gives back are
    // cleared again, so that the folder can be removed.
    LiftedFlagsNote::restore(folder.get());
    FileImmutability::write(QByteArray::fromStdString(dir.file("folder")), {});
    FAIL() << "the second write still waited after five seconds";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
