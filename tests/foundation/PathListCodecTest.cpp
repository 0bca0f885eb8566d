#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QMimeData>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/PathListCodec.h"

namespace {

using Paths = std::vector<QByteArray>;

TEST(PathListCodec, EveryPathComesBackByteForByte) {
  const Paths paths = {
      "/home/a/plain.txt",
      "/home/a/<b>bold</b> & R&D",
      QByteArray("/home/a/line\nbreak"),
      "/home/a/\"quoted\" 'single' \\back",
      "/home/a/-leading dash $(x) `y`",
      "/home/a/caf\xc3\xa9 \xf0\x9f\x98\x80",
      QByteArray("/home/a/latin1 caf\xe9"),
      QByteArray("/home/a/\xff\xfe\x80 stray"),
      QByteArray("/home/a/cut \xc3"),
      "/",
  };
  const QByteArray data = PathListCodec::write(paths);
  EXPECT_EQ(PathListCodec::read(data), paths);
  EXPECT_EQ(PathListCodec::read(PathListCodec::write({})), Paths{});
}

TEST(PathListCodec, WritesTextForUtf8AndBase64ForEverythingElse) {
  EXPECT_EQ(PathListCodec::write({"/a/\xc3\xa9", QByteArray("/a/\xe9")}),
            QByteArray(R"(["/a/é",{"base64":"L2Ev6Q=="}])"));
}

TEST(PathListCodec, RefusesAnythingButThisFormat) {
  struct Case {
    const char* name;
    QByteArray data;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "/a/b\n/a/c"},
      {"trailing garbage", R"(["/a"] x)"},
      {"an object", R"({"paths": ["/a"]})"},
      {"a number", R"(["/a", 3])"},
      {"null", R"([null])"},
      {"nested array", R"([["/a"]])"},
      {"relative path", R"(["a/b"])"},
      {"empty path", R"([""])"},
      {"NUL in a path", R"(["/a\u0000b"])"},
      {"object without base64", R"([{"path": "/a"}])"},
      {"object with more keys", R"([{"base64": "L2E=", "x": 1}])"},
      {"base64 not a string", R"([{"base64": 12}])"},
      {"bad base64", R"([{"base64": "L2E*"}])"},
      {"base64 of a relative path", R"([{"base64": "YQ=="}])"},
      {"base64 of a path with NUL", R"([{"base64": "L2EAYg=="}])"},
      {"lone surrogate", R"(["/a\ud800b"])"},
      {"JSON text that is not UTF-8", QByteArray("[\"/a/\xe9\"]")},
      {"nested object", R"([{"base64": {"base64": "L2E="}}])"},
  };
  for (const Case& c : cases) EXPECT_FALSE(PathListCodec::read(c.data).has_value()) << c.name;
}

// A JSON array of `count` copies of the root path, built directly so that
// the size limit, not the writer, is what the test exercises.
QByteArray arrayOfRoots(qsizetype count) {
  QByteArray data = "[";
  data.reserve(count * 4 + 2);
  for (qsizetype i = 0; i < count; ++i) data += i == 0 ? "\"/\"" : ",\"/\"";
  return data + "]";
}

TEST(PathListCodec, ASelectAllDragOfALargeColumnPassesAndMoreThanTheLimitIsRefusedWhole) {
  Paths column;
  for (int i = 0; i < 200'000; ++i) column.push_back("/data/folder " + QByteArray::number(i) + "/file, \"" + QByteArray::number(i) + "\"");
  const auto back = PathListCodec::read(PathListCodec::write(column));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, column);

  const auto atLimit = PathListCodec::read(arrayOfRoots(PathListCodec::kMaxPaths));
  ASSERT_TRUE(atLimit.has_value());
  EXPECT_EQ(atLimit->size(), size_t(PathListCodec::kMaxPaths));
  EXPECT_FALSE(PathListCodec::read(arrayOfRoots(PathListCodec::kMaxPaths + 1)).has_value());
}

// The peak resident memory of this process so far, in kilobytes.
long peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One buffer serves both sides of the limit: two paths padded with JSON
// whitespace, first one byte over, then trimmed to exactly the limit.
TEST(PathListCodec, ATextOverTheByteLimitIsRefusedUnparsedAndOneAtTheLimitIsRead) {
  const QByteArray head = R"(["/a", "/b")";
  QByteArray data(PathListCodec::kMaxBytes + 1, ' ');
  std::memcpy(data.data(), head.constData(), size_t(head.size()));
  data[data.size() - 1] = ']';

  const long peakBefore = peakResidentKilobytes();
  EXPECT_FALSE(PathListCodec::read(data).has_value());
  // Refused before parsing: no copy or document of the input was made.
  EXPECT_LT(peakResidentKilobytes() - peakBefore, 16 * 1024);

  data.remove(head.size(), 1);
  ASSERT_EQ(data.size(), PathListCodec::kMaxBytes);
  EXPECT_EQ(PathListCodec::read(data), (Paths{"/a", "/b"}));
}

// A path the system could not take is refused, in each of its forms; the
// longest it takes comes back, even with every byte written escaped.
TEST(PathListCodec, APathLongerThanTheSystemTakesIsRefused) {
  const QByteArray longest = "/" + QByteArray(PathListCodec::kMaxPathLength - 1, 'a');
  const QByteArray tooLong = longest + "a";
  EXPECT_EQ(PathListCodec::read(PathListCodec::write({longest})), Paths{longest});
  EXPECT_FALSE(PathListCodec::read(PathListCodec::write({tooLong})).has_value());
  const QByteArray raw = QByteArray("/\xff") + QByteArray(PathListCodec::kMaxPathLength - 2, 'b');
  EXPECT_EQ(PathListCodec::read(PathListCodec::write({raw})), Paths{raw}) << "as base64";
  EXPECT_FALSE(PathListCodec::read(PathListCodec::write({raw + "b"})).has_value()) << "as base64";
  QByteArray escaped = R"(["/)";
  for (qsizetype i = 1; i < PathListCodec::kMaxPathLength; ++i) escaped += "\\u0001";
  const auto read = PathListCodec::read(escaped + R"("])");
  ASSERT_TRUE(read.has_value()) << "every byte escaped";
  EXPECT_EQ(read->at(0), "/" + QByteArray(PathListCodec::kMaxPathLength - 1, '\x01'));
  EXPECT_FALSE(PathListCodec::read(escaped + R"(\u0001"])").has_value());
}

// One "path" of a quarter of a gigabyte (once parsed into 1.8 GB) is
// refused before the parse makes anything of it.
TEST(PathListCodec, AHugePathIsRefusedUnparsed) {
  QByteArray data(PathListCodec::kMaxBytes - 1024 * 1024, 'a');
  std::memcpy(data.data(), R"(["/)", 3);
  std::memcpy(data.data() + data.size() - 2, R"("])", 2);
  const long peakBefore = peakResidentKilobytes();
  EXPECT_FALSE(PathListCodec::read(data).has_value());
  EXPECT_LT(peakResidentKilobytes() - peakBefore, 16 * 1024);
}

TEST(PathListCodec, MimeDataCarriesThePathsAndTheirPlainTextOrNothingAtAll) {
  struct Case {
    const char* name;
    Paths paths;
    QByteArray text;
  };
  const Case cases[] = {
      {"one path, no line feed", {"/a/one"}, "/a/one"},
      {"several, in order", {"/b", "/a/x y", "/c"}, "/b\n/a/x y\n/c"},
      {"raw bytes kept", {QByteArray("/a/\xe9"), "/b"}, QByteArray("/a/\xe9\n/b")},
  };
  for (const Case& c : cases) {
    QMimeData data;
    EXPECT_TRUE(PathListCodec::writeToMimeData(data, PathListCodec::kCollectedDataType, c.paths)) << c.name;
    EXPECT_EQ(data.formats(), (QStringList{PathListCodec::kCollectedDataType, PathListCodec::kPlainTextType}))
        << c.name;
    EXPECT_EQ(data.data(PathListCodec::kPlainTextType), c.text) << c.name;
    EXPECT_EQ(PathListCodec::read(data.data(PathListCodec::kCollectedDataType)), c.paths) << c.name;
  }
  QMimeData untouched;
  EXPECT_FALSE(PathListCodec::writeToMimeData(untouched, PathListCodec::kCollectedDataType, {}));
  EXPECT_TRUE(untouched.formats().isEmpty());
}

TEST(PathListCodec, ResolvesEachPathAndLeavesOutWhatIsGone) {
  struct Item {
    QByteArray path;
  };
  Item a{"/x/a"}, b{"/x/b"};
  const std::function<Item*(const QByteArray&)> resolve = [&](const QByteArray& path) -> Item* {
    if (path == a.path) return &a;
    if (path == b.path) return &b;
    return nullptr;
  };
  const auto items = PathListCodec::readItems<Item>(PathListCodec::write({"/x/b", "/x/gone", "/x/a"}), resolve);
  ASSERT_TRUE(items.has_value());
  EXPECT_EQ(*items, (std::vector<Item*>{&b, &a}));
  EXPECT_FALSE(PathListCodec::readItems<Item>("[1]", resolve).has_value());
}

}  // namespace
