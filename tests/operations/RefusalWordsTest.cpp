// Refusals told in plain words: a full drive says it is full, whatever its
// driver answered (fusefat refuses what a full FAT has no room for with
// EPERM, and reports no size at all for FAT32), in a copy's row and in the
// Trash's; a copy or move into a folder the user cannot write, or a move
// out of one (on one disk or to another, off a read-only disk too), names
// that folder and says it could not be written, not a file that was never
// made; the Trash on a read-only disk says the disk is read-only.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "PerformerFixture.h"
#include "ScopedEnvironment.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "trash/FreedesktopTrash.h"

namespace fs = std::filesystem;

namespace {

void writeBytes(const std::string& path, size_t size) { std::ofstream(path, std::ios::binary) << std::string(size, 'b'); }

// Fills the drive at `mount` with one file until a write is refused.
void fillUp(const std::string& mount) {
  std::ofstream filler(mount + "/filler", std::ios::binary);
  const std::string block(65536, 'f');
  for (size_t size = block.size(); size > 0; size /= 2)
    while (filler.write(block.data(), std::streamsize(size)) && filler.flush()) {
    }
}

// The words of the item's refusal once `kind` ran on `path` into
// `destination`; "done" when it was not refused.
std::string refusalOf(PerformerKind kind, const std::string& path, const std::string& destination) {
  auto items = operationItems({QByteArray::fromStdString(path)});
  auto performer = makePerformer(kind, QByteArray::fromStdString(destination), quickTimings(), nullptr);
  if (!performUntilComplete(*performer, items, std::make_shared<RecordingPerformerListener>(), 60000))
    return "never ended";
  if (!items[0]->state().isFailed()) return "done";
  return items[0]->state().error()->localizedDescription.toStdString();
}

}  // namespace

// A file copied, moved or trashed onto a full FAT16 or FAT32 drive (fusefat)
// with no Trash yet: the copy's and the move's rows say that there is no
// space left, and the Trash's that the disk is full, not that the user may
// not do it, nor that the disk has no Trash she can use; no Trash folder
// is left behind, empty.
TEST(RefusalWords, AFullFatDriveSaysItIsFull) {
  if (::getuid() != 0) GTEST_SKIP() << "the drives are mounted by root";
  const struct {
    const char* name;
    ScratchMount::Kind kind;
    const char* size;
  } drives[] = {{"FAT16", ScratchMount::Kind::fatImage, "8m"}, {"FAT32", ScratchMount::Kind::fat32Image, "40m"}};
  for (const auto& drive : drives) {
    SCOPED_TRACE(drive.name);
    TempDir dir;
    ScratchMount mount(dir.path(), drive.size, drive.kind);
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    writeBytes(mount.path() + "/Item", 1000);
    fs::create_directory(dir.file("here"));
    writeBytes(dir.file("here/photo.jpg"), 200000);
    fillUp(mount.path());
    for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move}) {
      SCOPED_TRACE(performerName(kind));
      const std::string said = refusalOf(kind, dir.file("here/photo.jpg"), mount.path());
      EXPECT_EQ(said, mount.path() + "/photo.jpg: No space left on device");
    }
    const std::string trash = FreedesktopTrash().homeTrash().toStdString();
    EXPECT_EQ(refusalOf(PerformerKind::remove, mount.path() + "/Item", trash),
              OperationsErrorsLocalizable::trashOnFullDisk("Item", QStringLiteral(".Trash-0"),
                                                           QString::fromStdString(mount.path()))
                  .toStdString());
    EXPECT_TRUE(fs::exists(mount.path() + "/Item"));
    EXPECT_FALSE(fs::exists(mount.path() + "/.Trash-0")) << "an empty Trash folder left";
  }
}

namespace {

constexpr const char* kFolderVariable = "TREVANT_TEST_REFUSAL_FOLDER";

// As a plain user: copies, then moves, "src/f.bin" of the folder the
// variable names into its "rodst", which root owns; one line of words each.
std::string copiedAndMovedIntoRootsFolder() {
  const std::string folder = std::getenv(kFolderVariable);
  std::string lines;
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move})
    lines += refusalOf(kind, folder + "/src/f.bin", folder + "/rodst") + "\n";
  return lines;
}

}  // namespace

// A plain user's copy and move of a file into a folder of root's: each row
// names that folder and says it could not be written, and why; nothing was
// made there, and the file stays.
TEST(RefusalWords, ACopyOrMoveIntoAFolderTheUserCannotWriteNamesTheFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as a plain user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  constexpr uid_t kNobody = 65534;
  for (const char* folder : {"/src", "/rodst", "/home", "/home/.config", "/home/.local/share"})
    fs::create_directories(dir.path() + folder);
  writeBytes(dir.file("src/f.bin"), 100);
  for (const char* path : {"/src", "/src/f.bin", "/home", "/home/.config", "/home/.local", "/home/.local/share"})
    ::lchown((dir.path() + path).c_str(), kNobody, kNobody);
  const std::map<std::string, std::string> variables = {{kFolderVariable, dir.path()},
                                                        {"HOME", dir.path() + "/home"},
                                                        {"XDG_CONFIG_HOME", dir.path() + "/home/.config"},
                                                        {"XDG_DATA_HOME", dir.path() + "/home/.local/share"}};
  std::string said;
  {
    const ScopedEnvironment environment(variables);
    said = runUnprivilegedInNewProcess(copiedAndMovedIntoRootsFolder);
  }
  const QString rodst = QString::fromStdString(dir.file("rodst"));
  const QString denied = QStringLiteral("Permission denied");
  EXPECT_EQ(said, OperationsErrorsLocalizable::copiedItemFolderNotWritten("f.bin", rodst, denied).toStdString() + "\n" +
                      OperationsErrorsLocalizable::movedItemFolderNotWritten("f.bin", rodst, denied).toStdString() +
                      "\n");
  EXPECT_TRUE(fs::is_empty(dir.file("rodst")));
  EXPECT_TRUE(fs::exists(dir.file("src/f.bin")));
}

namespace {

// Makes the folder `path`: its path.
std::string madeFolder(const std::string& path) {
  fs::create_directory(path);
  return path;
}

// Makes the mount at `path` read-only: whether it is.
bool makeReadOnly(const std::string& path) {
  return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// A read-only bind mount of the folder `from` at the new folder `at`, for
// as long as the object lives.
class ReadOnlyBind {
 public:
  ReadOnlyBind(const std::string& from, std::string at) : at_(std::move(at)) {
    fs::create_directory(at_);
    bound_ = ::mount(from.c_str(), at_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    readOnly_ = bound_ && ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyBind() {
    if (bound_) ::umount2(at_.c_str(), MNT_DETACH);
    ::rmdir(at_.c_str());
  }
  ReadOnlyBind(const ReadOnlyBind&) = delete;
  ReadOnlyBind& operator=(const ReadOnlyBind&) = delete;

  bool readOnly() const { return readOnly_; }

 private:
  std::string at_;
  bool bound_ = false;
  bool readOnly_ = false;
};

constexpr const char* kDiskVariable = "TREVANT_TEST_REFUSAL_DISK";
constexpr const char* kReadOnlyVariable = "TREVANT_TEST_REFUSAL_READ_ONLY";
constexpr const char* kDataHomeVariable = "TREVANT_TEST_REFUSAL_DATA_HOME";

// As a plain user: moves "f.bin" out of the folders that refuse to let it
// go (the refusal folder's "rosrcdir", root's, to her "dest" beside it and
// to her "dest" on the other disk; the read-only disk's "d" to her "dest"
// and to its own "e"); one line of words each.
std::string movedOutOfFoldersThatRefuse() {
  const std::string folder = std::getenv(kFolderVariable), disk = std::getenv(kDiskVariable),
                    readOnly = std::getenv(kReadOnlyVariable);
  std::string lines;
  for (const auto& [from, to] : {std::pair(folder + "/rosrcdir", folder + "/dest"),
                                 std::pair(folder + "/rosrcdir", disk + "/dest"),
                                 std::pair(readOnly + "/d", folder + "/dest"), std::pair(readOnly + "/d", readOnly + "/e")})
    lines += refusalOf(PerformerKind::move, from + "/f.bin", to) + "\n";
  return lines;
}

// As a plain user whose data folder (her home Trash's) the variable names:
// puts "f.bin" of the read-only disk's "d", then of the read-only bind
// mount of her writable disk, in the Trash; one line of words each.
std::string trashedOnReadOnlyDisks() {
  ::setenv("XDG_DATA_HOME", std::getenv(kDataHomeVariable), 1);
  const std::string readOnly = std::getenv(kReadOnlyVariable), folder = std::getenv(kFolderVariable);
  const std::string trash = FreedesktopTrash().homeTrash().toStdString();
  std::string lines;
  for (const std::string& item : {readOnly + "/d/f.bin", folder + "/robind/f.bin"})
    lines += refusalOf(PerformerKind::remove, item, trash) + "\n";
  return lines;
}

// The folder `path` and what it holds made the plain user's.
void givePlainUser(const std::string& path) {
  constexpr uid_t kNobody = 65534;
  ::lchown(path.c_str(), kNobody, kNobody);
  for (const auto& entry : fs::recursive_directory_iterator(path)) ::lchown(entry.path().c_str(), kNobody, kNobody);
}

}  // namespace

// A plain user's move of her file out of a folder of root's, to a folder of
// hers on the same disk and on another disk, and out of a folder of hers on
// a read-only disk, to another disk and within it: each row names the
// folder that let nothing go and says it could not be written, and why, as
// a move within a disk from a folder of root's says it; the file stays.
TEST(RefusalWords, AMoveOutOfAFolderThatLetsNothingGoNamesTheFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as a plain user and to mount";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const ScratchMount disk(dir.path(), "8m"), readOnly(madeFolder(dir.file("ro")), "8m");
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  for (const char* folder : {"/rosrcdir", "/dest", "/home/.config", "/home/.local/share"})
    fs::create_directories(dir.path() + folder);
  for (const std::string& folder : {disk.path() + "/dest", readOnly.path() + "/d", readOnly.path() + "/e"})
    fs::create_directories(folder);
  for (const std::string& file : {dir.file("rosrcdir/f.bin"), readOnly.path() + "/d/f.bin"}) writeBytes(file, 100);
  for (const std::string& path : {dir.file("dest"), dir.file("home"), disk.path() + "/dest", readOnly.path()})
    givePlainUser(path);
  ::lchown(dir.file("rosrcdir/f.bin").c_str(), 65534, 65534);
  ASSERT_TRUE(makeReadOnly(readOnly.path()));
  const std::map<std::string, std::string> variables = {{kFolderVariable, dir.path()},
                                                        {kDiskVariable, disk.path()},
                                                        {kReadOnlyVariable, readOnly.path()},
                                                        {"HOME", dir.file("home")},
                                                        {"XDG_CONFIG_HOME", dir.file("home/.config")},
                                                        {"XDG_DATA_HOME", dir.file("home/.local/share")}};
  std::string said;
  {
    const ScopedEnvironment environment(variables);
    said = runUnprivilegedInNewProcess(movedOutOfFoldersThatRefuse);
  }
  const auto words = [](const std::string& folder, const char* reason) {
    return OperationsErrorsLocalizable::movedItemFolderNotWritten("f.bin", QString::fromStdString(folder),
                                                                  QString::fromLatin1(reason))
               .toStdString() +
           "\n";
  };
  const std::string rosrcdir = dir.file("rosrcdir"), d = readOnly.path() + "/d";
  EXPECT_EQ(said, words(rosrcdir, "Permission denied") + words(rosrcdir, "Permission denied") +
                      words(d, "Read-only file system") + words(d, "Read-only file system"));
  EXPECT_TRUE(fs::exists(dir.file("rosrcdir/f.bin")));
  EXPECT_TRUE(fs::exists(d + "/f.bin"));
}

// A plain user's file on a read-only disk, and on a read-only bind mount of
// a writable disk that holds her home Trash (where a rename into that Trash
// would cross mounts), put in the Trash: each row says that the disk is
// read-only and where it is mounted, not that a Trash folder that was never
// made cannot be used, nor that the link would cross devices.
TEST(RefusalWords, TheTrashOnAReadOnlyDiskSaysTheDiskIsReadOnly) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as a plain user and to mount";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const ScratchMount writable(dir.path(), "8m"), readOnly(madeFolder(dir.file("ro")), "8m");
  if (!writable.mounted()) GTEST_SKIP() << writable.why();
  const std::string home = writable.path() + "/home";
  for (const std::string& folder : {writable.path() + "/data", home + "/.config", home + "/.local/share/Trash/files",
                                    home + "/.local/share/Trash/info", readOnly.path() + "/d"})
    fs::create_directories(folder);
  for (const std::string& file : {writable.path() + "/data/f.bin", readOnly.path() + "/d/f.bin"}) writeBytes(file, 100);
  for (const std::string& path : {writable.path() + "/data", home, readOnly.path()}) givePlainUser(path);
  ASSERT_TRUE(makeReadOnly(readOnly.path()));
  const ReadOnlyBind bind(writable.path() + "/data", dir.file("robind"));
  ASSERT_TRUE(bind.readOnly());
  const std::map<std::string, std::string> variables = {{kFolderVariable, dir.path()},
                                                        {kReadOnlyVariable, readOnly.path()},
                                                        {kDataHomeVariable, home + "/.local/share"}};
  std::string said;
  {
    const ScopedEnvironment environment(variables);
    said = runUnprivilegedInNewProcess(trashedOnReadOnlyDisks);
  }
  const auto words = [](const std::string& top) {
    return OperationsErrorsLocalizable::itemOnReadOnlyDisk("f.bin", QString::fromStdString(top)).toStdString() + "\n";
  };
  EXPECT_EQ(said, words(readOnly.path()) + words(dir.file("robind")));
  EXPECT_TRUE(fs::exists(readOnly.path() + "/d/f.bin"));
  EXPECT_TRUE(fs::exists(writable.path() + "/data/f.bin"));
}
