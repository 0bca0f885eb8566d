/*
 * Builds a repeatable random tree of about 6000 files and links, scans it once through the
 * harness, and holds the result against find(1). Two figures must agree: the root's total with the
 * allocated bytes find reports, and the number of non-folder nodes with the regular files find
 * lists. The tree is complete before the walk starts and stays unchanged while both oracles read
 * it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ScanHarness.h"
#include "TempDir.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"

namespace {

// A reproducible tree of folders of varying fan-out and depth, files of
// varying sizes (most empty), names with non-ASCII and odd bytes, and a few
// hard links and symbolic links.
void generateTree(const std::string& base, int files, unsigned seed) {
  // The standard fixes the output of mt19937, and a plain remainder avoids the library's
  // distributions, whose results may differ between implementations.
  std::mt19937 random(seed);
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789_-. ";
  const std::vector<std::string> extras = {"\xc3\xa9", "\xe6\x97\xa5", "\xff", "\n"};
  auto name = [&] {
    std::string text;
    // At least three characters, so a name of dots alone can't be "." or "..".
    int length = 3 + pick(30);
    for (int index = 0; index < length; ++index) text += alphabet[static_cast<size_t>(pick(static_cast<int>(alphabet.size())))];
    if (pick(20) == 0) text += extras[static_cast<size_t>(pick(static_cast<int>(extras.size())))];
    return text;
  };
  mkdir(base.c_str(), 0755);
  std::vector<std::pair<std::string, int>> folders{{base, 0}};
  std::string block(65536, 'z');
  int made = 0;
  while (made < files) {
    // Copied, not bound by reference: the emplace_back below may reallocate the vector.
    auto [parent, depth] = folders[static_cast<size_t>(pick(static_cast<int>(folders.size())))];
    if (pick(8) == 0 && depth < 10) {
      std::string folder = parent + "/d_" + name();
      if (mkdir(folder.c_str(), 0755) == 0) folders.emplace_back(folder, depth + 1);
      continue;
    }
    std::string file = parent + "/" + name();
    int roll = pick(100);
    if (roll == 0) {
      if (symlink("../somewhere", file.c_str()) == 0) ++made;
      continue;
    }
    // O_EXCL makes a name already taken fail, so the loop draws again and made counts new entries
    // only.
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) continue;
    if (pick(10) == 0) (void)!write(fd, block.data(), static_cast<size_t>(1 + pick(65535)));
    close(fd);
    ++made;
    if (roll == 1) {
      std::string other = folders[static_cast<size_t>(pick(static_cast<int>(folders.size())))].first + "/hl_" + name();
      if (link(file.c_str(), other.c_str()) == 0) ++made;
    }
  }
}

// Returns -1 when the count can't be had. Names "a\nb" and "c" give two NULs and so 2, where
// counting lines would give 3. The folder's path goes into single quotes and must hold none
// itself.
long long regularFileCount(const std::string& folder) {
  // Names may hold line feeds: count NUL-separated records instead.
  std::string command = "find '" + folder + "' -type f -print0 | tr -cd '\\0' | wc -c";
  FILE* pipe = popen(command.c_str(), "r");
  long long count = -1;
  if (pipe) {
    if (std::fscanf(pipe, "%lld", &count) != 1) count = -1;
    pclose(pipe);
  }
  return count;
}

}  // namespace

TEST(ScanEndToEnd, GeneratedTreeMatchesTheFindOracle) {
  TempDir dir;
  generateTree(dir.file("tree"), 6000, 11);
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.file("tree")), recorder);
  ASSERT_EQ(recorder.finished, 1);
  EXPECT_EQ(root->gettotalsize(), findOracle(dir.file("tree")));
  long long files = 0;
  for (const auto& [path, node] : nodesByPath(root)) {
    if (!node->isDir()) ++files;
  }
  // Symbolic links must have left no node, as find counts regular files only; hard links count
  // once per name on both sides.
  EXPECT_EQ(files, regularFileCount(dir.file("tree")));
}
