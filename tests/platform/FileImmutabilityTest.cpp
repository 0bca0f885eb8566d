#include "platform/FileImmutability.h"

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

}  // namespace
