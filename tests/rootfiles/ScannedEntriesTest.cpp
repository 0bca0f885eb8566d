#include "rootfiles/ScannedEntries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using Verdict = ScannedEntries::Verdict;

constexpr int64_t kSecond = 1'000'000'000;
// When the scan began in the rows below: a second and a half past 1000.
constexpr FileMoment kBegan{1000 * kSecond + kSecond / 2};

statx_timestamp at(int64_t nanoseconds) {
  return statx_timestamp{nanoseconds / kSecond, static_cast<uint32_t>(nanoseconds % kSecond), 0};
}

// An entry as statx describes it: its number, kind, change time and, where
// its file system keeps one, its birth.
struct statx described(uint64_t inode, bool folder, std::optional<int64_t> changed, std::optional<int64_t> born) {
  struct statx status {};
  status.stx_mask = STATX_TYPE | STATX_INO;
  status.stx_ino = inode;
  status.stx_mode = folder ? S_IFDIR : S_IFREG;
  if (changed) {
    status.stx_mask |= STATX_CTIME;
    status.stx_ctime = at(*changed);
  }
  if (born) {
    status.stx_mask |= STATX_BTIME;
    status.stx_btime = at(*born);
  }
  return status;
}

// An entry is given only as the scan read it: its number among those read,
// and no change since the scan began, as its file system's clock can tell
// it. A folder, whose change time moves with every entry that comes or
// goes, is known by its birth where there is one.
TEST(ScannedEntries, AnEntryIsAsScannedOnlyWhenItsNumberWasReadAndNothingChangedItSince) {
  const int64_t began = kBegan.nanoseconds;
  const int64_t before = began - kSecond / 4;
  const int64_t after = began + 1;
  struct Row {
    const char* what;
    uint64_t inode;
    bool folder;
    std::optional<int64_t> changed;
    std::optional<int64_t> born;
    Verdict verdict;
  };
  const Row rows[] = {
      {"a file read, unchanged since", 7, false, before, before, Verdict::asScanned},
      {"a file the scan never read", 8, false, before, before, Verdict::notScanned},
      {"a folder the scan never read", 8, true, before, before, Verdict::notScanned},
      {"a file written (or moved, linked, given away) since", 7, false, after, before, Verdict::changedSince},
      {"a file changed in the very tick the scan began", 7, false, began, before, Verdict::changedSince},
      {"a file changed just before the scan began", 7, false, began - 1, before, Verdict::asScanned},
      {"a file whose change time is unknown", 7, false, std::nullopt, before, Verdict::changedSince},
      {"a whole second stands for its last moment: the scan's own second", 7, false, 1000 * kSecond, std::nullopt,
       Verdict::changedSince},
      {"a whole second before the scan's", 7, false, 999 * kSecond, std::nullopt, Verdict::asScanned},
      {"a folder born before the scan, whose entries changed since", 9, true, after, before, Verdict::asScanned},
      {"a folder born since: another one at that number", 9, true, after, after, Verdict::changedSince},
      {"a folder born in the scan's own whole second", 9, true, before, 1000 * kSecond, Verdict::changedSince},
      {"a folder without a birth, changed since", 9, true, after, std::nullopt, Verdict::changedSince},
      {"a folder without a birth, unchanged since", 9, true, before, std::nullopt, Verdict::asScanned},
  };
  const ScannedEntries scanned(kBegan, {9, 7, 7, 3});
  for (const Row& row : rows) {
    EXPECT_EQ(scanned.judge(described(row.inode, row.folder, row.changed, row.born)), row.verdict) << row.what;
  }
  // A scan that said nothing read nothing.
  EXPECT_EQ(ScannedEntries().judge(described(7, false, before, before)), Verdict::notScanned);
}

// On a real file system: what was there when the scan began is as scanned,
// and what is done to it or brought in after is not.
TEST(ScannedEntries, WhatIsDoneAfterTheScanBeganIsNotAsScanned) {
  TempDir dir;
  dir.writeFile("item/kept");
  dir.writeFile("item/written");
  dir.writeFile("item/linked");
  dir.writeFile("item/chmodded");
  dir.writeFile("item/renamed");
  dir.writeFile("outside/moved in");
  dir.makeDir("item/folder");
  const auto inodeOf = [&](const std::string& relative) {
    struct stat status {};
    EXPECT_EQ(::lstat(dir.file(relative).c_str(), &status), 0) << relative;
    return uint64_t(status.st_ino);
  };
  std::vector<uint64_t> read;
  for (const char* name : {"item/kept", "item/written", "item/linked", "item/chmodded", "item/renamed", "item/folder"})
    read.push_back(inodeOf(name));
  const ScannedEntries scanned(FileMoment::nextTick(), read);

  dir.writeFile("item/written", 4);
  ASSERT_EQ(::link(dir.file("item/linked").c_str(), dir.file("elsewhere").c_str()), 0);
  ASSERT_EQ(::chmod(dir.file("item/chmodded").c_str(), 0600), 0);
  ASSERT_EQ(::rename(dir.file("item/renamed").c_str(), dir.file("item/folder/renamed").c_str()), 0);
  ASSERT_EQ(::rename(dir.file("outside/moved in").c_str(), dir.file("item/moved in").c_str()), 0);
  dir.writeFile("item/folder/made since");

  const auto verdictOf = [&](const std::string& relative) {
    struct statx status {};
    EXPECT_EQ(::statx(AT_FDCWD, dir.file(relative).c_str(), AT_SYMLINK_NOFOLLOW,
                      STATX_TYPE | STATX_INO | STATX_CTIME | STATX_BTIME, &status),
              0)
        << relative;
    return scanned.judge(status);
  };
  EXPECT_EQ(verdictOf("item/kept"), Verdict::asScanned);
  EXPECT_EQ(verdictOf("item/written"), Verdict::changedSince);
  EXPECT_EQ(verdictOf("item/linked"), Verdict::changedSince);
  EXPECT_EQ(verdictOf("item/chmodded"), Verdict::changedSince);
  EXPECT_EQ(verdictOf("item/folder/renamed"), Verdict::changedSince);
  EXPECT_EQ(verdictOf("item/moved in"), Verdict::notScanned);
  EXPECT_EQ(verdictOf("item/folder/made since"), Verdict::notScanned);
}

// The numbers travel to root's helper and into its notes in a short form,
// read back strictly: nothing but what was written passes.
TEST(ScannedEntries, TheNumbersAreReadBackAsWrittenAndNothingElse) {
  const ScannedEntries scanned(kBegan, {uint64_t(1) << 40, 36, 2, 37, 2, UINT64_MAX});
  EXPECT_EQ(scanned.size(), 5u);
  const QByteArray text = scanned.inodesText();
  EXPECT_TRUE(text.startsWith("2,y,1,")) << text.constData();
  EXPECT_EQ(ScannedEntries::parse(kBegan, text), scanned);
  EXPECT_EQ(ScannedEntries::parse(scanned.text()), scanned);
  EXPECT_EQ(ScannedEntries::parse(kBegan, QByteArray()), ScannedEntries(kBegan, {}));

  for (const char* bad : {"0", "01", "A", "1,,2", " 1", "1 ", "+1", "-1", "1,", ",1", "1;2", "zzzzzzzzzzzzzz",
                          "3w5e11264sgsf,3w5e11264sgsf"}) {
    EXPECT_FALSE(ScannedEntries::parse(kBegan, bad)) << bad;
  }
  for (const char* bad : {"", "1000.500000000", "1000.5 1", "- 1", "x 1"}) {
    EXPECT_FALSE(ScannedEntries::parse(QByteArray(bad))) << bad;
  }
}

// A note a killed run left and a new run's word on the same object narrow
// each other: what both read, from the earlier beginning.
TEST(ScannedEntries, TwoScansShareWhatBothReadFromTheEarlierBeginning) {
  const FileMoment later{kBegan.nanoseconds + kSecond};
  const ScannedEntries shared = ScannedEntries(later, {1, 2, 3}).sharedWith(ScannedEntries(kBegan, {2, 3, 4}));
  EXPECT_EQ(shared, ScannedEntries(kBegan, {2, 3}));
  EXPECT_EQ(ScannedEntries(kBegan, {1}).sharedWith(ScannedEntries()), ScannedEntries());
}

}  // namespace
