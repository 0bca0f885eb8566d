#include "platform/AsideFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "platform/FileDescriptor.h"
#include "platform/FileIdentity.h"

namespace {

// The names inside `folder`.
std::vector<std::string> asideNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

}  // namespace

// Whoever can rename in the item's folder may move the aside folder to
// another name while it is in use: once its maker is done it is left empty,
// so the owner of that folder can remove it, never holding a record only
// its maker could take out.
TEST(AsideFolderLeftovers, AFolderRenamedWhileInUseIsLeftEmpty) {
  TempDir dir;
  dir.writeFile("item", 10);
  const FileDescriptor parent(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(parent.valid());
  struct stat item {};
  ASSERT_EQ(::stat(dir.file("item").c_str(), &item), 0);
  {
    AsideFolder aside;
    ASSERT_EQ(aside.make(parent.get(), item.st_dev, AsideFolder::Purpose::trash, FileIdentity::of(item), "item"), 0);
    std::string made;
    for (const std::string& name : asideNamesIn(dir.path()))
      if (name != "item") made = name;
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(::rename(dir.file(made).c_str(), dir.file("renamed").c_str()), 0);
  }
  EXPECT_TRUE(asideNamesIn(dir.file("renamed")).empty()) << "the record stayed inside";
  EXPECT_EQ(::rmdir(dir.file("renamed").c_str()), 0);
}
