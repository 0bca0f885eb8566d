#include <gtest/gtest.h>

#include <future>

#include "scan/VolumeSizesReader.h"

namespace {

VolumeReading readingOfSize(int64_t free) {
  VolumeReading reading;
  reading.fileSystem = FolderFileSystem{1000, free};
  return reading;
}

TEST(VolumeSizesReader, AHungVolumeIsToldApartWithoutHoldingUpTheOthersNorBeingAskedTwice) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> hung = release->get_future().share();
  auto asked = std::make_shared<std::atomic<int>>(0);
  VolumeSizesReader reader(
      [hung, asked](const QByteArray& path) -> std::optional<VolumeReading> {
        if (path == "/hung-share") {
          ++*asked;
          hung.wait();
        }
        if (path == "/gone") return std::nullopt;
        return readingOfSize(path.size());
      },
      // Room for the other readers on a busy machine; the hung one never answers.
      std::chrono::milliseconds(1500));
  const auto answers = reader.readAll({"/", "/hung-share", "/gone", "/data"});
  EXPECT_EQ(answers.read.size(), 2u);
  EXPECT_EQ(answers.read.at("/").fileSystem, (FolderFileSystem{1000, 1}));
  EXPECT_EQ(answers.read.at("/data").fileSystem, (FolderFileSystem{1000, 5}));
  EXPECT_EQ(answers.unanswered, std::set<QByteArray>{"/hung-share"}) << "a volume that cannot be read answered";

  // While its first read has not come back, the hung volume is not asked
  // again: it does not answer at once, and no second thread waits on it.
  const auto again = VolumeSizesReader(reader).readAll({"/", "/hung-share"});
  EXPECT_EQ(again.unanswered, std::set<QByteArray>{"/hung-share"});
  EXPECT_EQ(again.read.count("/"), 1u);
  EXPECT_EQ(asked->load(), 1);
  release->set_value();
}

TEST(VolumeSizesReader, ReadsTheRealRootFileSystem) {
  const auto answers = VolumeSizesReader().readAll({"/", "/no/such/mount"});
  ASSERT_EQ(answers.read.count("/"), 1u);
  EXPECT_GT(answers.read.at("/").fileSystem.capacity, 0);
  EXPECT_LE(answers.read.at("/").fileSystem.freeSize, answers.read.at("/").fileSystem.capacity);
  EXPECT_TRUE(answers.read.at("/").dates.fileModificationDate().isValid());
  EXPECT_EQ(answers.read.count("/no/such/mount"), 0u);
  EXPECT_TRUE(answers.unanswered.empty());
}

}  // namespace
