/*
 * Pins down path helpers that work on raw bytes: splitting off the last component and the parent,
 * testing whether a path lies in a folder, joining, and making a relative path absolute. Splitting
 * and containment are checked through both the std::string_view and the QByteArray overloads,
 * which must give the same answers. "." and ".." count as ordinary names here, and no encoding is
 * assumed.
 */
#include "runtime/PathBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One path with its expected split. For "//a//b//" the trailing slashes are dropped, "b" is the
// last component, and the slashes before it go as well, which leaves "//a" with its leading pair
// intact.
struct PathPartsCase {
  std::string path;
  std::string last;
  std::string parent;
};

// Every edge the callers meet: the empty path, the root, bare names,
// trailing and doubled slashes, and names that are not UTF-8.
const PathPartsCase kPathPartsCases[] = {
    {"", "", ""},
    {"/", "/", "/"},
    {"//", "/", "/"},
    {"a", "a", ""},
    {"a/", "a", ""},
    {"/a", "a", "/"},
    {"/a/", "a", "/"},
    {"//a", "a", "/"},
    {"a/b", "b", "a"},
    {"/a/b", "b", "/a"},
    {"//a//b//", "b", "//a"},
    {"/a/.", ".", "/a"},
    {"/a/..", "..", "/a"},
    {"/x/\xff\xfe name", "\xff\xfe name", "/x"},
    {"/\xc3\x28/\x80", "\x80", "/\xc3\x28"},
};

std::string text(std::string_view view) { return std::string(view); }

}  // namespace

TEST(PathBytesTest, LastComponentAndParentOfEveryEdgeCase) {
  for (const PathPartsCase& c : kPathPartsCases) {
    EXPECT_EQ(text(PathBytes::lastComponent(std::string_view(c.path))), c.last) << "'" << c.path << "'";
    EXPECT_EQ(text(PathBytes::parentPath(std::string_view(c.path))), c.parent) << "'" << c.path << "'";
    const QByteArray bytes(c.path.data(), qsizetype(c.path.size()));
    // toStdString copies the bytes without decoding them, so names such as "\x80" are compared
    // exactly.
    EXPECT_EQ(PathBytes::lastComponent(bytes).toStdString(), c.last) << "'" << c.path << "'";
    EXPECT_EQ(PathBytes::parentPath(bytes).toStdString(), c.parent) << "'" << c.path << "'";
  }
}

// Whole names only; trailing slashes on either side never count; the root
// holds every absolute path, itself included.
TEST(PathBytesTest, SameOrInsideMatchesWholeNames) {
  // The two answers differ just where both sides name the same folder: "/x/a/" is the same as
  // "/x/a" but not inside it, while "/x/a/b" is both. An empty folder holds nothing, not even the
  // empty path.
  struct Case {
    std::string_view path;
    std::string_view folder;
    bool sameOrInside;
    bool inside;
  };
  const Case cases[] = {
      {"/x/ab", "/x/a", false, false},
      {"/x/a", "/x/a", true, false},
      {"/x/a/", "/x/a", true, false},
      {"/x/a", "/x/a//", true, false},
      {"/x/a/b", "/x/a", true, true},
      {"/x/a/b", "/x/a/", true, true},
      {"/x/a/b/", "/x/a", true, true},
      {"/x", "/x/a", false, false},
      {"/x/", "/x/a", false, false},
      {"/x", "/", true, true},
      {"/x/y", "/", true, true},
      {"/x", "//", true, true},
      {"/", "/", true, false},
      {"//", "/", true, false},
      {"/", "/x", false, false},
      {"x", "/", false, false},
      {"a/b", "a", true, true},
      {"ab", "a", false, false},
      {"/y", "", false, false},
      {"", "", false, false},
      {"/media", "/media", true, false},
      {"/media/usb", "/media", true, true},
      {"/mediaplayer", "/media", false, false},
      {"/x/\xff\xfe/b", "/x/\xff\xfe", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.path) + " in " + text(c.folder));
    EXPECT_EQ(PathBytes::isSameOrInside(c.path, c.folder), c.sameOrInside);
    EXPECT_EQ(PathBytes::isInside(c.path, c.folder), c.inside);
    const QByteArray path(c.path.data(), qsizetype(c.path.size()));
    const QByteArray folder(c.folder.data(), qsizetype(c.folder.size()));
    EXPECT_EQ(PathBytes::isSameOrInside(path, folder), c.sameOrInside);
    EXPECT_EQ(PathBytes::isInside(path, folder), c.inside);
  }
}

TEST(PathBytesTest, JoinedPutsOneSlashBetweenFolderAndName) {
  // Slashes where the parts meet collapse to one and those ending the name are dropped: "/a//" and
  // "/b" give "/a/b". With an empty side no slash is added, so "" and "/b" give the relative "b".
  struct Case {
    QByteArray folder;
    QByteArray name;
    QByteArray joined;
  };
  const Case cases[] = {
      {"/a", "b", "/a/b"},
      {"/a/", "b", "/a/b"},
      {"/a//", "/b", "/a/b"},
      {"/", "b", "/b"},
      {"//", "b", "/b"},
      {"/", "/b/", "/b"},
      {"a", "b/c", "a/b/c"},
      {"/a", "", "/a"},
      {"/a/", "/", "/a"},
      {"", "b", "b"},
      {"", "/b", "b"},
      {"", "", ""},
      {"/x/\xff", "\xfe", "/x/\xff/\xfe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathBytes::joined(c.folder, c.name), c.joined) << c.folder.toStdString() << " + " << c.name.toStdString();
  }
}

TEST(PathBytesTest, AbsoluteUnderKeepsAbsolutePathsAndJoinsRelativeOnes) {
  // An absolute path comes back as it is, and the base is ignored. The relative ones below follow
  // the joining rules, so the base "/" gives "/x" and not "//x".
  EXPECT_EQ(PathBytes::absoluteUnder("/etc/x", "/home/al"), "/etc/x");
  EXPECT_EQ(PathBytes::absoluteUnder("x/y", "/home/al"), "/home/al/x/y");
  EXPECT_EQ(PathBytes::absoluteUnder("x", "/"), "/x");
  EXPECT_EQ(PathBytes::absoluteUnder("x", "/home/al/"), "/home/al/x");
}
