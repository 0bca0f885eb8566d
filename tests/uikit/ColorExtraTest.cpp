/*
 * Checks how hex texts are turned into colours, with and without the cache in between, and the
 * fixed colours built from components. Both conversions must give the same result, and a text that
 * cannot be converted must fail without leaving an entry. The cache is tested through the
 * process-wide shared instance and through local ones, where the capacity and the functions that
 * make the colours are under the test's control.
 */
#include "uikit/ColorExtra.h"
#include "uikit/HexColorCache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ColorExtra;

namespace {

struct Argb {
  int alpha, red, green, blue;
};

void expectColor(const QColor& color, Argb expected) {
  EXPECT_EQ(color.alpha(), expected.alpha);
  EXPECT_EQ(color.red(), expected.red);
  EXPECT_EQ(color.green(), expected.green);
  EXPECT_EQ(color.blue(), expected.blue);
}

}  // namespace

TEST(ColorExtra, HexTextsOfEveryForm) {
  struct Case {
    const char* text;
    Argb expected;
  };
  // Short forms double each digit, so "8F00" gives alpha 88, red FF, green 00 and blue 00. In
  // "80FF0000" the last two digits are the alpha, so the colour is fully transparent, with red 80
  // and green FF.
  const Case cases[] = {
      {"#fff", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"FFF", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"ffffff", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"#3f5184", {0xFF, 0x3F, 0x51, 0x84}},
      {"80FF0000", {0x00, 0x80, 0xFF, 0x00}},  // eight digits: alpha last
      {"8F00", {0x88, 0xFF, 0x00, 0x00}},  // four digits: alpha first
      {"#1a2b3c80", {0x80, 0x1A, 0x2B, 0x3C}},
      {"##abc", {0xFF, 0xAA, 0xBB, 0xCC}},  // every "#" is dropped
      {"GG0000", {0xFF, 0x00, 0x00, 0x00}},  // no hexadecimal digits read as 0
      {"1G0000", {0xFF, 0x01, 0x00, 0x00}},  // leading digits only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    expectColor(colorWithHexStringNotCacheable(c.text), c.expected);
    expectColor(colorWithHexString(c.text), c.expected);
  }
}

TEST(ColorExtra, TextsOfOtherLengthsRaiseInvalidColorValue) {
  // The length counts after the "#" is dropped, and 3, 4, 6 and 8 digits are accepted. So "#12"
  // fails with two digits and "#" with none.
  for (const char* text : {"12345", "#12", "", "#", "1234567", "123456789"}) {
    SCOPED_TRACE(text);
    try {
      colorWithHexString(text);
      ADD_FAILURE() << "no failure raised";
    } catch (const InvalidColorValue& failure) {
      EXPECT_STREQ(InvalidColorValue::name(), "Invalid color value");
      EXPECT_EQ(std::string(failure.what()),
                std::string("Color value ") + text +
                    " is invalid.  It should be a hex value of the form #RBG, #ARGB, #RRGGBB, or #RRGGBBAA");
    }
  }
  // The failure can also be caught as the standard exception type, and the uncached conversion
  // raises it too.
  EXPECT_THROW(colorWithHexStringNotCacheable("12345"), std::invalid_argument);
  // The loop above sent this text through the cached conversion, so a failed text must not leave
  // an entry.
  EXPECT_FALSE(HexColorCache::shared().contains("12345"));
}

// A null QString is not the same as an empty one: null gives an invalid colour, while "" raises a
// failure as tested above.
TEST(ColorExtra, NullTextGivesNoColour) {
  EXPECT_FALSE(colorWithHexString(QString()).isValid());
  EXPECT_FALSE(colorWithHexStringNotCacheable(QString()).isValid());
}

// Six hex digits that the shared cache holds in neither form yet: the cache
// lives as long as the process, which runs every test of the program.
QString unseenHexDigits() {
  for (int value = 0xc0ffee;; ++value) {
    const QString digits = QString::number(value, 16);
    if (!HexColorCache::shared().contains(digits) && !HexColorCache::shared().contains("#" + digits)) return digits;
  }
}

TEST(ColorExtra, CacheIsKeyedByTheExactText) {
  const QString digits = unseenHexDigits();
  QColor first = colorWithHexString("#" + digits);
  EXPECT_TRUE(HexColorCache::shared().contains("#" + digits));
  EXPECT_FALSE(HexColorCache::shared().contains(digits));
  EXPECT_EQ(colorWithHexString("#" + digits), first);
  // Same colour, but without the "#" it is a different key and gets its own entry.
  colorWithHexString(digits);
  EXPECT_TRUE(HexColorCache::shared().contains(digits));
}

TEST(HexColorCache, AnswersTheStoredColourAndDropsTheOldestWhenFull) {
  HexColorCache cache(2);
  int made = 0;
  // Both makers ignore the text and count their calls, so the returned colour shows which of them
  // ran, or that neither did.
  auto red = [&](const QString&) { ++made; return QColor(Qt::red); };
  auto blue = [&](const QString&) { ++made; return QColor(Qt::blue); };
  EXPECT_EQ(cache.colorFor("a", red), QColor(Qt::red));
  EXPECT_EQ(cache.colorFor("a", blue), QColor(Qt::red));
  EXPECT_EQ(made, 1);
  // With room for two, "b" fills the cache and "c" pushes out "a", the oldest entry.
  cache.colorFor("b", blue);
  cache.colorFor("c", blue);
  EXPECT_FALSE(cache.contains("a"));
  EXPECT_EQ(cache.colorFor("a", blue), QColor(Qt::blue));  // made again
}

TEST(HexColorCache, ThreadsShareOneCache) {
  HexColorCache cache;
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        // The 500 rounds run through 64 texts, "000000" to "00003f", so the threads keep asking
        // for the same entries. Round 75, for example, asks for 75 % 64 = 11, written "00000b".
        QString text = QString::number(i % 64, 16).rightJustified(6, u'0');
        // The right answer is worked out without the cache, so a colour stored under the wrong
        // text shows up as a mismatch.
        if (cache.colorFor(text, &colorWithHexStringNotCacheable) != colorWithHexStringNotCacheable(text)) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(ColorExtra, ComponentsAndNamedColours) {
  EXPECT_DOUBLE_EQ(colorComponentFrom("F", 0, 1), 1.0);
  // The numbers are the start and the length: from "12AB" this reads "AB". A single digit is
  // doubled, so "8" below counts as 0x88.
  EXPECT_DOUBLE_EQ(colorComponentFrom("12AB", 2, 2), 0xAB / 255.0);
  EXPECT_DOUBLE_EQ(colorComponentFrom("8", 0, 1), 0x88 / 255.0);
  EXPECT_DOUBLE_EQ(colorComponentFrom("zz", 0, 2), 0.0);
  EXPECT_EQ(currentColorSpace(), QColorSpace(QColorSpace::SRgb));
  // The arguments are red, green, blue, alpha, but the expected values start with alpha: 0.25 *
  // 255 = 63.75 rounds to 64, and 0.5 * 255 = 127.5 to 128.
  expectColor(properColorWithRed(1.0, 0.5, 0.0, 0.25), {64, 255, 128, 0});
  expectColor(mainWindowBackground(), {255, 29, 34, 53});
  expectColor(commonTextColor(), {255, 76, 78, 83});
  expectColor(welcomeTextColor(), {255, 76, 78, 84});
  expectColor(fileSizeDescriptionLabelsColor(), {255, 95, 97, 102});
  expectColor(fullDiskAccessWindowTitleColor(), {255, 0x3F, 0x51, 0x84});
}
