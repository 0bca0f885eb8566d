/*
 * Runs tables of paths through helpers that split off the last name and the parent, or tell
 * whether one path lies within another. Splitting is checked through both the string view and the
 * byte array forms, which must agree.
 */
#include "platform/PathBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// For "//a//b//" the last name is "b" and the parent "//a": slashes after and before the last name
// go, those leading the parent stay.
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
    EXPECT_EQ(PathBytes::lastComponent(bytes).toStdString(), c.last) << "'" << c.path << "'";
    EXPECT_EQ(PathBytes::parentPath(bytes).toStdString(), c.parent) << "'" << c.path << "'";
  }
}

TEST(PathBytesTest, SameOrInsideMatchesWholeNames) {
  struct Case {
    const char* path;
    const char* folder;
    bool inside;
  };
  // "/x/ab" begins with the bytes of "/x/a" but is not inside it, as a match must end at a whole
  // name. A trailing slash on the folder changes nothing, and an empty folder contains nothing.
  for (const Case& c : {Case{"/x/ab", "/x/a", false}, Case{"/x/a", "/x/a", true}, Case{"/x/a/b", "/x/a", true},
                        Case{"/x/a/b", "/x/a/", true}, Case{"/x", "/", true}, Case{"/", "/", true},
                        Case{"/x", "/x/a", false}, Case{"/y", "", false}}) {
    EXPECT_EQ(PathBytes::isSameOrInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
  }
}
