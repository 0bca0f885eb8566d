// Refusals told in plain words: a full drive says it is full, whatever its
// driver answered (fusefat refuses what a full FAT has no room for with
// EPERM, and reports no size at all for FAT32), in a copy's row and in the
// Trash's; a copy or move into a folder the user cannot write names that
// folder and says it could not be written, not a file that was never made.

#include <gtest/gtest.h>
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
// not do it, nor that the disk has no Trash she can use.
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
