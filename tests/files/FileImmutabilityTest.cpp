#include "files/FileImmutability.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "TempDir.h"
#include "Unprivileged.h"

namespace {

using Flags = FileImmutability::Flags;

QByteArray pathIn(const TempDir& dir, const char* name) { return QByteArray::fromStdString(dir.file(name)); }

bool flagsKeptIn(const TempDir& dir) {
  dir.writeFile("probe");
  const bool kept = FileImmutability::write(pathIn(dir, "probe"), {true, false}) == 0;
  FileImmutability::write(pathIn(dir, "probe"), {});
  return kept;
}

// Written flags read back exactly, on files and folders, and clearing one
// leaves the other.
TEST(FileImmutabilityWrite, FlagsReadBackAsWritten) {
  TempDir dir;
  if (!flagsKeptIn(dir)) GTEST_SKIP() << "no immutable flag here (not root, or not kept by this file system)";
  dir.writeFile("file");
  dir.makeDir("folder");
  const Flags steps[] = {{true, false}, {true, true}, {false, true}, {false, false}};
  for (const char* name : {"file", "folder"}) {
    for (const Flags& flags : steps) {
      SCOPED_TRACE(testing::Message() << name << " immutable " << flags.immutable << " append " << flags.appendOnly);
      EXPECT_EQ(FileImmutability::write(pathIn(dir, name), flags), 0);
      EXPECT_EQ(FileImmutability::of(pathIn(dir, name)), flags);
    }
  }
}

// Entries that cannot carry the flags are never opened: a link would lead
// elsewhere, a fifo would block and a device might act on being opened.
TEST(FileImmutabilityWrite, RefusesEntriesThatAreNeitherFileNorFolder) {
  TempDir dir;
  dir.writeFile("target");
  std::filesystem::create_symlink(dir.file("target"), dir.file("link"));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    int errnum;
  };
  const Case cases[] = {{"link", EOPNOTSUPP}, {"fifo", EOPNOTSUPP}, {"missing", ENOENT}};
  for (const Case& each : cases) {
    EXPECT_EQ(FileImmutability::write(pathIn(dir, each.name), {true, false}), each.errnum) << each.name;
  }
  EXPECT_NE(FileImmutability::of(pathIn(dir, "target")), (Flags{true, false}));
}

// Without root a lock cannot be cleared; asking for the flags an entry
// already has is no change and succeeds.
TEST(FileImmutabilityWrite, AUserCannotClearALock) {
  TempDir dir;
  if (!flagsKeptIn(dir)) GTEST_SKIP() << "no immutable flag here (not root, or not kept by this file system)";
  dir.writeFile("locked");
  dir.writeFile("plain");
  ::chmod(dir.path().c_str(), 0755);
  ::chown(dir.file("plain").c_str(), 65534, 65534);
  ::chown(dir.file("locked").c_str(), 65534, 65534);
  ASSERT_EQ(FileImmutability::write(pathIn(dir, "locked"), {true, false}), 0);
  const QByteArray locked = pathIn(dir, "locked");
  const QByteArray plain = pathIn(dir, "plain");
  const std::string answer = runUnprivileged([&] {
    return std::to_string(FileImmutability::write(locked, {})) + " " + std::to_string(FileImmutability::write(plain, {}));
  });
  EXPECT_EQ(answer, std::to_string(EPERM) + " 0");
  EXPECT_EQ(FileImmutability::of(locked), (Flags{true, false}));
  FileImmutability::write(locked, {});
}

// The descriptor forms: an entry named under an opened folder, and an
// opened folder itself.
TEST(FileImmutabilityAt, ChangesTheEntryUnderItsFolderAndTheFolderItself) {
  TempDir dir;
  if (!flagsKeptIn(dir)) GTEST_SKIP() << "no immutable flag here (not root, or not kept by this file system)";
  dir.writeFile("folder/file");
  const int folder = ::open(dir.file("folder").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const std::optional<FileIdentity> file = FileIdentity::of(pathIn(dir, "folder/file"));
  ASSERT_TRUE(file);

  EXPECT_EQ(FileImmutability::writeEntryAt(folder, "file", {true, true}, file), 0);
  EXPECT_EQ(FileImmutability::ofEntryAt(folder, "file"), (Flags{true, true}));
  EXPECT_EQ(FileImmutability::of(pathIn(dir, "folder/file")), (Flags{true, true}));
  EXPECT_EQ(FileImmutability::writeEntryAt(folder, "file", {}), 0);
  EXPECT_EQ(FileImmutability::ofEntryAt(folder, "file"), Flags{});

  EXPECT_EQ(FileImmutability::writeOpen(folder, {false, true}), 0);
  EXPECT_EQ(FileImmutability::ofOpen(folder), (Flags{false, true}));
  EXPECT_EQ(FileImmutability::of(pathIn(dir, "folder")), (Flags{false, true}));
  EXPECT_EQ(FileImmutability::writeOpen(folder, {}), 0);
  EXPECT_EQ(FileImmutability::ofOpen(folder), Flags{});
  ::close(folder);

  // A descriptor that only names the folder serves as well.
  const int named = ::open(dir.file("folder").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(named, 0);
  EXPECT_EQ(FileImmutability::writeOpen(named, {true, false}), 0);
  EXPECT_EQ(FileImmutability::ofOpen(named), (Flags{true, false}));
  EXPECT_EQ(FileImmutability::writeOpen(named, {}), 0);
  EXPECT_EQ(FileImmutability::of(pathIn(dir, "folder")), Flags{});
  ::close(named);
}

// An entry that is not the one expected keeps its flags; so does a link,
// and what it leads to.
TEST(FileImmutabilityAt, TouchesOnlyTheExpectedObject) {
  TempDir dir;
  if (!flagsKeptIn(dir)) GTEST_SKIP() << "no immutable flag here (not root, or not kept by this file system)";
  dir.writeFile("folder/chosen");
  dir.writeFile("victim");
  ASSERT_EQ(FileImmutability::write(pathIn(dir, "victim"), {true, false}), 0);
  const int folder = ::open(dir.file("folder").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const std::optional<FileIdentity> chosen = FileIdentity::of(pathIn(dir, "folder/chosen"));
  // The chosen file replaced by a link to a locked file, then by a file
  // (kept aside, so that its inode number is not given to the newcomer).
  ASSERT_EQ(::rename(dir.file("folder/chosen").c_str(), dir.file("chosen.old").c_str()), 0);
  std::filesystem::create_symlink(dir.file("victim"), dir.file("folder/chosen"));

  EXPECT_EQ(FileImmutability::writeEntryAt(folder, "chosen", {}, chosen), ESTALE);
  EXPECT_EQ(FileImmutability::writeEntryAt(folder, "chosen", {false, true}), EOPNOTSUPP);
  EXPECT_EQ(FileImmutability::of(pathIn(dir, "victim")), (Flags{true, false}));

  ASSERT_EQ(::unlink(dir.file("folder/chosen").c_str()), 0);
  dir.writeFile("folder/chosen");
  EXPECT_EQ(FileImmutability::writeEntryAt(folder, "chosen", {true, false}, chosen), ESTALE);
  EXPECT_EQ(FileImmutability::ofEntryAt(folder, "chosen"), Flags{});
  EXPECT_EQ(FileImmutability::writeEntryAt(folder, "missing", {}, chosen), ESTALE);
  EXPECT_EQ(FileImmutability::writeEntryAt(folder, "missing", {}), ENOENT);
  ::close(folder);
  FileImmutability::write(pathIn(dir, "victim"), {});
}

}  // namespace
