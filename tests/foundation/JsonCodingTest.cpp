/*
 * Checks the conversion between C++ values and JSON text in both directions. Round trips cover
 * scalars, lists, raw JSON objects and a record with its own toJson and fromJson. The remaining
 * tests hold to one rule: input that is not exactly one value of the wanted type, or a value JSON
 * cannot express, gives none instead of a near match.
 */
#include "foundation/JsonCoding.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A small record that knows its JSON form.
struct Bookmark {
  QString path;
  qint64 size = 0;
  bool pinned = false;

  QJsonValue toJson() const { return QJsonObject{{"path", path}, {"size", size}, {"pinned", pinned}}; }
  // A value that is no object turns into an empty one in toObject, so its missing path is refused
  // by the same check as a wrongly typed path.
  static std::optional<Bookmark> fromJson(const QJsonValue& json) {
    QJsonObject object = json.toObject();
    if (!object.value("path").isString() || !object.value("pinned").isBool()) return std::nullopt;
    // The codec is used for the size because it can refuse a value; QJsonValue's own conversions
    // would quietly give a default.
    std::optional<qint64> size = JsonCoding::Codec<qint64>::decode(object.value("size"));
    if (!size) return std::nullopt;
    return Bookmark{object.value("path").toString(), *size, object.value("pinned").toBool()};
  }
  friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

template <typename T>
void expectRoundTrip(const T& value) {
  std::optional<QString> text = JsonCoding::jsonString(value);
  // ASSERT leaves just this helper, which is enough to keep the lines below from reading an empty
  // optional.
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(JsonCoding::fromJsonString<T>(*text), value) << text->toStdString();
  EXPECT_EQ(JsonCoding::fromJsonData<T>(text->toUtf8()), value);
}

}  // namespace

TEST(JsonCoding, EncodingThenDecodingGivesAnEqualValue) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if the number
  // stays a 64-bit integer throughout.
  expectRoundTrip(Bookmark{QString::fromUtf8("/home/al/\"quoted\"\n\u00e9"), 9007199254740993LL, true});
  expectRoundTrip(QList<Bookmark>{{"/a", 1, false}, {"/b", -2, true}});
  expectRoundTrip(QString("plain text"));
  expectRoundTrip(true);
  expectRoundTrip(2.5);
  expectRoundTrip(std::numeric_limits<qint64>::min());
  expectRoundTrip(QList<int>{});
  expectRoundTrip(QJsonObject{{"k", QJsonArray{1, "two", QJsonValue::Null}}});
}

TEST(JsonCoding, TopLevelScalarsAreWrittenAsThemselves) {
  EXPECT_EQ(JsonCoding::jsonString(QString("a\"b")), "\"a\\\"b\"");
  EXPECT_EQ(JsonCoding::jsonString(42), "42");
  EXPECT_EQ(JsonCoding::jsonString(false), "false");
}

TEST(JsonCoding, ValuesWithoutJsonFormGiveNone) {
  EXPECT_FALSE(JsonCoding::jsonString(std::numeric_limits<double>::quiet_NaN()).has_value());
  // One item without a JSON form makes the whole list fail.
  EXPECT_FALSE(JsonCoding::jsonString(QList<double>{1.0, std::numeric_limits<double>::infinity()}).has_value());
}

TEST(JsonCoding, MalformedOrMistypedInputGivesNone) {
  // Put between brackets, "1,2" would parse as an array of two items and "1],[2" would look like
  // two arrays, so a decoder that wraps scalars must still refuse both.
  const char* notOneValue[] = {"", "  ", "1,2", "[1", "1],[2", "{\"a\":}", "tru", "\"unterminated"};
  for (const char* text : notOneValue) {
    EXPECT_FALSE(JsonCoding::fromJsonString<QJsonValue>(text).has_value()) << text;
  }
  EXPECT_FALSE(JsonCoding::fromJsonString<int>("1.5").has_value());
  // 4294967296 is 2^32; cutting it to 32 bits would give 0 instead of a refusal.
  EXPECT_FALSE(JsonCoding::fromJsonString<int>("4294967296").has_value());
  EXPECT_FALSE(JsonCoding::fromJsonString<QString>("12").has_value());
  EXPECT_FALSE(JsonCoding::fromJsonString<bool>("\"true\"").has_value());
  EXPECT_FALSE(JsonCoding::fromJsonString<QList<int>>("[1, \"2\"]").has_value());
  EXPECT_FALSE(JsonCoding::fromJsonString<Bookmark>("{\"path\": 3}").has_value());
  EXPECT_EQ(JsonCoding::fromJsonString<int>(" 7 "), 7);
}

TEST(JsonCoding, TextThatCannotBecomeUtf8GivesNone) {
  // Half of a surrogate pair has no UTF-8 form, and QString::toUtf8 would put a substitute in its
  // place. None is expected instead of altered text.
  QString loneSurrogate = QString("\"") + QChar(0xD800) + QString("\"");
  EXPECT_FALSE(JsonCoding::fromJsonString<QString>(loneSurrogate).has_value());
}
