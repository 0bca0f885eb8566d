/*
 * Checks the texts made from byte counts and the choice of a free name for a copied file. The size
 * formatters differ in rounding, zero text, largest unit and divisor, so each has a table of exact
 * byte counts placed around its limits. The copy-name tests work on real entries in a temporary
 * folder, because the answer depends on what already exists there.
 */
#include "foundation/Geometrics.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <filesystem>
#include <functional>

#include "TempDir.h"

namespace {

struct SizeCase {
  quint64 bytes;
  const char* expected;
};

using Formatter = std::function<QString(quint64)>;

// The formatter's name and the byte count go into the failure message, since one table may run
// against several formatters.
void expectTable(const char* name, const Formatter& format, const std::vector<SizeCase>& cases) {
  for (const SizeCase& c : cases) {
    EXPECT_EQ(format(c.bytes).toStdString(), c.expected) << name << " of " << c.bytes;
  }
}

// The count is divided by 1000 until it is below 1000, then written with three significant digits:
// 1234567 becomes 1.234567 and then "1.23 MB". Rounding comes last, so 999999 stops at 999.999 KB
// and is shown as "1000 KB", not "1 MB".
const std::vector<SizeCase> kDot1Cases = {
    {0, "Zero bytes"},
    {1, "1 B"},
    {999, "999 B"},
    {1000, "1 KB"},
    {1234, "1.23 KB"},
    {12345, "12.3 KB"},
    {123456, "123 KB"},
    {1234567, "1.23 MB"},
    {1500000, "1.5 MB"},
    {999499, "999 KB"},
    {999999, "1000 KB"},  // the unit is chosen before rounding
    {1000000000000000ULL, "1 PB"},
    {999999999999999ULL, "1000 TB"},
    {18446744073709551615ULL, "18.4"},  // six divisions: no unit left
};

TEST(GeometricsSizeTexts, Dot1GivesThreeSignificantDigits) {
  expectTable("Dot1", Geometrics::formatMemoryStringDot1, kDot1Cases);
  // Both functions must agree on the whole table, including the bare "18.4" at the largest 64-bit
  // value.
  expectTable("convertToStringFromFileSize", Geometrics::convertToStringFromFileSize, kDot1Cases);
}

TEST(GeometricsSizeTexts, Dot1With3DigitsExactlyHasNoZeroText) {
  // 9996 is 9.996 KB, which rounds to 10.0 at three digits and loses its trailing zero.
  expectTable("3DigitsExactly", Geometrics::formatMemoryStringDot1With3DigitsExactly,
              {
                  {0, "0 B"},
                  {999, "999 B"},
                  {1000, "1 KB"},
                  {1234, "1.23 KB"},
                  {9996, "10 KB"},
                  {12345, "12.3 KB"},
                  {123456, "123 KB"},
                  {1234567, "1.23 MB"},
                  {999999, "1000 KB"},
              });
}

TEST(GeometricsSizeTexts, Dot0ShowsADecimalOnlyBelowTen) {
  // One decimal is kept below ten and dropped if it is zero: 1020 gives 1.0 and so "1 KB", 9940
  // gives "9.9 KB", but 9960 rounds up to "10 KB". PB is the last unit here, so larger values keep
  // growing in it.
  expectTable("Dot0", Geometrics::formatMemoryStringDot0,
              {
                  {0, "Zero Bytes"},
                  {512, "512 B"},
                  {1000, "1 KB"},
                  {1020, "1 KB"},
                  {9940, "9.9 KB"},
                  {9960, "10 KB"},
                  {15500, "16 KB"},
                  {1500000, "1.5 MB"},
                  {1960000, "2 MB"},
                  {25000000, "25 MB"},
                  {1000000000000000000ULL, "1000 PB"},
              });
}

TEST(GeometricsSizeTexts, SpecialCutsTheDecimalOfTwoDigitValues) {
  // The value is first rounded to three digits, then loses its decimal if it has two integer
  // digits. So 19900000 goes from 19.9 to "19 MB", while 12999999 has already become 13.0 and
  // gives "13 MB".
  expectTable("Special", Geometrics::convertToStringFromFileSizeSpecial,
              {
                  {0, "Zero bytes"},
                  {999, "999 B"},
                  {1500000, "1.5 MB"},
                  {12345678, "12 MB"},
                  {19900000, "19 MB"},  // cut, not rounded
                  {12999999, "13 MB"},
                  {123000000, "123 MB"},
                  {18446744073709551615ULL, "18.4"},
              });
}

TEST(GeometricsSizeTexts, OnlyMBGroupsThousandsOfMegabytes) {
  // MB is the largest unit, and a single space is set before the last three digits, which keep
  // their zeros: 2005 becomes "2 005" and 1000500 becomes "1000 500". Grouped values are cut, so
  // 12345.68 MB gives "12 345 MB".
  expectTable("OnlyMB", Geometrics::convertToStringFromFileSizeOnlyMB,
              {
                  {0, "0 B"},
                  {500, "500 B"},
                  {1600, "2 KB"},
                  {1000000, "1000 KB"},
                  {1500000, "1.5 MB"},
                  {2005000000ULL, "2 005 MB"},
                  {12345678901ULL, "12 345 MB"},
                  {1000500000000ULL, "1000 500 MB"},
              });
}

TEST(GeometricsSizeTexts, RamTextDividesBy1024) {
  // The unit changes at 1000 although the divisor is 1024, which is why 1000 bytes read 0.98 KB
  // (1000 / 1024 = 0.977). Unlike the other formatters, this one keeps trailing zeros, as in "1.00
  // MB", and accepts negative counts.
  const std::vector<std::pair<qint64, const char*>> cases = {
      {-5, "-5 bytes"},
      {0, "0 bytes"},
      {999, "999 bytes"},
      {1000, "0.98 KB"},
      {1000000, "977 KB"},
      {1048576, "1.00 MB"},
      {15728640, "15.0 MB"},
      {1073741824, "1.00 GB"},
      {2000LL * 1099511627776LL, "2000 TB"},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(Geometrics::ramMemoryStringFromSize(bytes).toStdString(), expected) << bytes;
  }
}

TEST(GeometricsSizeTexts, NumberVariantsReadTheUnsignedValue) {
  EXPECT_EQ(Geometrics::formatMemoryStringDot0NSnum(QVariant(qulonglong(1500000))), "1.5 MB");
  EXPECT_EQ(Geometrics::formatMemoryStringDot1NSnum(QVariant(1234)), "1.23 KB");
  // An invalid QVariant reads as 0, so each variant answers with its own zero text.
  EXPECT_EQ(Geometrics::formatMemoryStringDot0NSnum(QVariant()), "Zero Bytes");
  EXPECT_EQ(Geometrics::formatMemoryStringDot1NSnum(QVariant()), "Zero bytes");
}

TEST(GeometricsSizeTexts, UserLocaleNeitherGroupsNorUsesADecimalComma) {
  // A default-constructed QLocale copies the current default. The checks below use EXPECT, which
  // does not leave the test on failure, so the old locale is put back for later tests.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Geometrics::formatMemoryStringDot1(1234), "1.23 KB");
  EXPECT_EQ(Geometrics::formatMemoryStringDot1(999999), "1000 KB");
  EXPECT_EQ(Geometrics::formatMemoryStringDot0(1500000), "1.5 MB");
  EXPECT_EQ(Geometrics::ramMemoryStringFromSize(1048576), "1.00 MB");
  QLocale::setDefault(previous);
}

TEST(GeometricsSizeTexts, NonBreakingSpaceIsOneCharacter) {
  const QString space = Geometrics::nonBreakingSpace();
  // Has to stop the test on failure, because at(0) needs at least one character.
  ASSERT_EQ(space.size(), 1);
  EXPECT_EQ(space.at(0).unicode(), 0x00A0);
}

// gtest builds a new fixture for every test, so each one starts with its own temporary folder.
class GeometricsCopyName : public ::testing::Test {
 protected:
  QString nameFor(const char* fileName) const { return Geometrics::getNameForCopiedFile(fileName, dir.qpath()); }
  TempDir dir;
};

TEST_F(GeometricsCopyName, CountsUpUntilTheNameIsFree) {
  dir.writeFile("report.pdf");
  EXPECT_EQ(nameFor("report.pdf"), "report 2.pdf");
  dir.writeFile("report 2.pdf");
  EXPECT_EQ(nameFor("report.pdf"), "report 3.pdf");
  // A trailing slash on the folder must not change the answer.
  EXPECT_EQ(Geometrics::getNameForCopiedFile("report.pdf", dir.qpath() + "/"), "report 3.pdf");
}

TEST_F(GeometricsCopyName, KeepsExtensionsAndHiddenNames) {
  // The longest name a folder allows: 125 two-byte characters, "x.txt".
  std::string longest;
  for (int character = 0; character < 125; ++character) longest += "\u00e9";
  // The full name takes 125 * 2 + 5 = 255 bytes. Adding " 2" means shortening the stem to at most
  // 249 bytes, but that would split a two-byte character, so 248 bytes (124 characters) remain and
  // the copy's name takes 254.
  const std::string longestStem = longest.substr(0, 248);
  longest += "x.txt";
  for (const std::string& name : {std::string("notes"), std::string("archive.tar.gz"), std::string(".bashrc"),
                                  std::string(".config.json"), std::string("trail."), std::string("Photos"), longest}) {
    if (name == "Photos") {
      dir.makeDir(name);
    } else {
      dir.writeFile(name);
    }
  }
  // The target is never created, so a check that follows links would report this name as free.
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));

  // The number goes before the last extension. A leading dot starts no extension, so ".bashrc"
  // gets it at the end, and so does "trail.", which has nothing after its dot.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"free.txt", "free.txt"},
      {"notes", "notes 2"},
      {"archive.tar.gz", "archive.tar 2.gz"},
      {".bashrc", ".bashrc 2"},
      {".config.json", ".config 2.json"},
      {"trail.", "trail. 2"},
      {"Photos", "Photos 2"},
      {"dangling", "dangling 2"},  // a dangling link still takes the name
      {longest, longestStem + " 2.txt"},  // shortened on a character's boundary
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(nameFor(name.c_str()).toStdString(), expected) << name;
  }
}

}  // namespace
