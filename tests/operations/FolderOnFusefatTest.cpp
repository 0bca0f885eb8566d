// fusefat, the FAT driver here, loses what a folder holds when it renames
// the folder, and every move, copy and trashing of a folder there ends with
// such a rename: a folder is refused there whole, and its row says why,
// not just "Operation not supported". On exFAT the same folders go.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PerformerFixture.h"
#include "PrivateUserPlaces.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "operations/PlatformOperationFileSystem.h"
#include "operations/RefusalError.h"

namespace folder_on_fusefat {

namespace fs = std::filesystem;

struct Action {
  const char* name;
  PerformerKind kind;
  bool fromDrive;  // else from beside the drive onto it
};
const Action kActions[] = {{"move onto", PerformerKind::move, false},
                           {"copy onto", PerformerKind::copy, false},
                           {"move within", PerformerKind::move, true},
                           {"the Trash", PerformerKind::remove, true}};

TEST(FolderOnFusefat, AFolderIsRefusedThereSayingWhyAndGoesOnExfat) {
  if (::getuid() != 0) GTEST_SKIP() << "the drives are mounted by root";
  const PrivateUserPlaces places;
  for (const ScratchMount::Kind kind : {ScratchMount::Kind::fatImage, ScratchMount::Kind::exfatImage}) {
    const bool fusefat = kind == ScratchMount::Kind::fatImage;
    SCOPED_TRACE(fusefat ? "FAT" : "exFAT");
    TempDir dir;
    const ScratchMount mount(dir.path(), "32m", kind);
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    for (const Action& action : kActions) {
      SCOPED_TRACE(action.name);
      const std::string tag = std::to_string(&action - kActions);
      const std::string from = action.fromDrive ? mount.path() + "/from-" + tag : dir.file("from-" + tag);
      const std::string to = mount.path() + "/to-" + tag;
      fs::create_directories(from + "/Album/sub");
      fs::create_directories(to);
      TrashFixture::writeFile(QByteArray::fromStdString(from + "/Album/sub/photo.jpg"), "photo");
      const QByteArray album = QByteArray::fromStdString(from + "/Album");
      auto items = operationItems({album});
      auto performer = makePerformer(action.kind, QByteArray::fromStdString(to), quickTimings(),
                                     std::make_shared<PlatformOperationFileSystem>());
      auto listener = std::make_shared<RecordingPerformerListener>();
      ASSERT_TRUE(performUntilComplete(*performer, items, listener));

      const OperationResult state = items[0]->state();
      if (!fusefat) {
        EXPECT_TRUE(state.isSuccess()) << (state.error() ? state.error()->localizedDescription.toStdString() : "");
        continue;
      }
      ASSERT_NE(state.error(), nullptr);
      // The Trash names the item itself, a move or a copy the name it was to take.
      const std::string refusedAt = action.kind == PerformerKind::remove ? from : to;
      const std::string said = state.error()->localizedDescription.toStdString();
      const std::vector<std::string> reasons = {"\"Album\"", "fusefat", "loses what a folder holds", "\"" + refusedAt + "\""};
      for (const std::string& words : reasons)
        EXPECT_NE(said.find(words), std::string::npos) << words << " in: " << said;
      EXPECT_EQ(TrashFixture::contentOf(album + "/sub/photo.jpg"), "photo") << "the folder whole where it was";
    }
  }
}

// The driver's EOPNOTSUPP tells of a lost folder only for a folder: a file
// it cannot make (a FIFO) is told by the errno's own text.
TEST(FolderOnFusefat, OnlyAFolderRefusedThereIsToldItWouldLoseWhatItHolds) {
  if (::getuid() != 0) GTEST_SKIP() << "the drive is mounted by root";
  TempDir dir;
  const ScratchMount mount(dir.path(), "32m", ScratchMount::Kind::fatImage);
  if (!mount.mounted()) GTEST_SKIP() << mount.why();
  fs::create_directories(dir.file("Album"));
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
  const std::string lost = "loses what a folder holds";
  for (const char* name : {"Album", "pipe"}) {
    SCOPED_TRACE(name);
    const QByteArray item = QByteArray::fromStdString(dir.file(name));
    const QByteArray concerned = QByteArray::fromStdString(mount.path() + "/" + name);
    const std::string said = RefusalError::of(EOPNOTSUPP, concerned, item).localizedDescription.toStdString();
    EXPECT_EQ(said.find(lost) != std::string::npos, std::string(name) == "Album") << said;
  }
}

}  // namespace folder_on_fusefat
