#include <gtest/gtest.h>

#include <future>

#include "scan/VolumeSizesReader.h"

namespace {

TEST(VolumeSizesReader, AHungVolumeIsLeftOutWithoutHoldingUpTheOthers) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> hung = release->get_future().share();
  VolumeSizesReader reader(
      [hung](const QByteArray& path) -> std::optional<VolumeSizesReader::Sizes> {
        if (path == "/net") hung.wait();
        if (path == "/gone") return std::nullopt;
        return VolumeSizesReader::Sizes{1000, int64_t(path.size())};
      },
      // Room for the other readers on a busy machine; the hung one never answers.
      std::chrono::milliseconds(1500));
  const auto sizes = reader.readAll({"/", "/net", "/gone", "/data"});
  release->set_value();
  EXPECT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes.at("/"), (VolumeSizesReader::Sizes{1000, 1}));
  EXPECT_EQ(sizes.at("/data"), (VolumeSizesReader::Sizes{1000, 5}));
}

TEST(VolumeSizesReader, ReadsTheRealRootFileSystem) {
  const auto sizes = VolumeSizesReader().readAll({"/", "/no/such/mount"});
  ASSERT_EQ(sizes.count("/"), 1u);
  EXPECT_GT(sizes.at("/").capacity, 0);
  EXPECT_LE(sizes.at("/").freeSize, sizes.at("/").capacity);
  EXPECT_EQ(sizes.count("/no/such/mount"), 0u);
}

}  // namespace
