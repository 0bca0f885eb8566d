#include "rootfiles/AsideFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"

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

namespace {

// The entry of `dir` whose identity is `identity`; empty when none is.
std::string nameOf(const TempDir& dir, const FileIdentity& identity) {
  for (const std::string& name : asideNamesIn(dir.path()))
    if (FileIdentity::of(QByteArray::fromStdString(dir.file(name))) == identity) return name;
  return {};
}

}  // namespace

// Someone took the entry's own name and every numbered one a put back tries
// in turn ("item 1.txt" … "item 999.txt"): the entry goes back under a
// random number, which no one could take in advance.
TEST(AsideFolderLeftovers, AnEntryWhoseNamesAreAllTakenGoesBackUnderARandomNumber) {
  TempDir dir;
  dir.writeFile("item.txt", 10);
  const FileDescriptor parent(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(parent.valid());
  const FileIdentity chosen = FileIdentity::of(QByteArray::fromStdString(dir.file("item.txt"))).value();
  AsideFolder aside;
  ASSERT_EQ(aside.make(parent.get(), chosen.device, AsideFolder::Purpose::trash, chosen, "item.txt"), 0);
  ASSERT_EQ(aside.takeIn(), 0);
  dir.writeFile("item.txt");
  for (int number = 1; number < 1000; ++number) dir.writeFile("item " + std::to_string(number) + ".txt");

  ASSERT_EQ(aside.putBack(), 0);
  const std::string name = nameOf(dir, chosen);
  ASSERT_EQ(aside.putBackAs().toStdString(), name);
  ASSERT_TRUE(name.starts_with("item ") && name.ends_with(".txt")) << name;
  EXPECT_GE(std::stoll(name.substr(5)), 1000) << name;
  EXPECT_FALSE(aside.holdsEntry());
}

// A maker killed with an entry aside, whose folder someone then renamed:
// the next recovery in that folder knows it by what it is (a private folder
// of this user's with a record, its lock free) and puts the entry back; a
// private folder of this user's without a record is left alone.
TEST(AsideFolderLeftovers, AFolderAKilledMakerLeftIsFinishedWhateverItsName) {
  TempDir dir;
  dir.writeFile("item", 10);
  dir.makeDir("private");
  ASSERT_EQ(::chmod(dir.file("private").c_str(), 0700), 0);
  const FileDescriptor parent(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(parent.valid());
  const FileIdentity chosen = FileIdentity::of(QByteArray::fromStdString(dir.file("item"))).value();
  const pid_t maker = ::fork();
  if (maker == 0) {
    // Killed once the entry is aside: nothing of the maker's runs after.
    auto* aside = new AsideFolder;
    const bool taken = aside->make(parent.get(), chosen.device, AsideFolder::Purpose::trash, chosen, "item") == 0 &&
                       aside->takeIn() == 0;
    ::_exit(taken ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(maker, &status, 0), maker);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string made;
  for (const std::string& name : asideNamesIn(dir.path()))
    if (name != "private") made = name;
  ASSERT_FALSE(made.empty());
  ASSERT_EQ(::rename(dir.file(made).c_str(), dir.file("renamed").c_str()), 0);

  EXPECT_EQ(AsideFolder::recover(parent.get()), 1);
  EXPECT_EQ(FileIdentity::of(QByteArray::fromStdString(dir.file("item"))), chosen);
  std::vector<std::string> left = asideNamesIn(dir.path());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"item", "private"}));
}
