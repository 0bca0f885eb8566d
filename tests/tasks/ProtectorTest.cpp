/*
 * Checks that DataCompressor and DataDecompressor undo each other at three levels: packed data,
 * the guarded container and the shuffled zip bytes. Input that was cut short or altered has to
 * give an empty optional, not wrong bytes. Further tests cover the small byte and hex helpers and
 * a resource packed by the build. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "tasks/DataChangeCommon.h"
#include "tasks/DataCompressor.h"
#include "tasks/DataDecompressor.h"
#include "tasks/ProtectorFormat.h"

namespace {

// A xorshift generator with a fixed seed, so a failure repeats with the same bytes. The seed must
// not be zero: shifts and XORs would keep a zero state at zero for good. Each step gives the low
// byte of the state.
QByteArray patternedBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  quint32 state = 2463534242u;
  for (qsizetype index = 0; index < size; ++index) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes[index] = char(state);
  }
  return bytes;
}

TEST(ProtectorTest, PackedDataUnpacksToTheSameBytes) {
  for (qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(8 * 1024 * 1024)}) {
    SCOPED_TRACE(size);
    const QByteArray plain = patternedBytes(size);
    std::optional<QByteArray> packed = DataCompressor::compressData(plain);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(DataDecompressor::decompressData(*packed), plain);
    EXPECT_FALSE(DataDecompressor::decompressData(packed->left(15)).has_value());
    EXPECT_FALSE(DataDecompressor::decompressData(packed->chopped(1)).has_value());
  }
}

TEST(ProtectorTest, EachPackingDiffersAndUnpacksAlike) {
  const QByteArray plain = "the same data";
  std::optional<QByteArray> first = DataCompressor::compressData(plain);
  std::optional<QByteArray> second = DataCompressor::compressData(plain);
  // Both are dereferenced below, so an empty one has to end the test here.
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(DataDecompressor::decompressData(*first), plain);
  EXPECT_EQ(DataDecompressor::decompressData(*second), plain);
  EXPECT_FALSE(first->contains(plain));
}

// The container answers nothing when any one of its bytes changed: the
// password, the header, the text or the HMAC.
TEST(ProtectorTest, AnyFlippedByteOfTheContainerGivesNone) {
  std::optional<QByteArray> stored = DataCompressor::encodeData("secretless but guarded");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(DataDecompressor::decodeData(*stored), QByteArray("secretless but guarded"));
  for (qsizetype index = 0; index < stored->size(); ++index) {
    QByteArray flipped = *stored;
    // XOR with 1 changes every byte value, so no round tests an unchanged container. Each byte
    // costs one decoding, which is a reason to keep the text short.
    flipped[index] = char(flipped[index] ^ 0x01);
    EXPECT_FALSE(DataDecompressor::decodeData(flipped).has_value()) << "byte " << index;
  }
  EXPECT_FALSE(DataDecompressor::decodeData(stored->left(15)).has_value());
  EXPECT_FALSE(DataDecompressor::decodeData(stored->left(stored->size() - 1)).has_value());
  EXPECT_FALSE(DataDecompressor::decodeData(QByteArray()).has_value());
}

TEST(ProtectorTest, ShuffleDealsLanesAndRestoresTheSignature) {
  // 0 and 1 leave lanes empty, 7 and 23 fill the five lanes unevenly, and 100 fills them evenly.
  for (qsizetype storedSize : {qsizetype(0), qsizetype(1), qsizetype(7), qsizetype(23), qsizetype(100)}) {
    SCOPED_TRACE(storedSize);
    const QByteArray stored = patternedBytes(storedSize);
    const QByteArray zip = DataDecompressor::unshakeZipData(stored);
    // The four signature bytes are not stored: shaking drops them and unshaking puts them back in
    // front.
    EXPECT_EQ(zip.size(), storedSize + 4);
    EXPECT_TRUE(zip.startsWith("PK\x03\x04"));
    EXPECT_EQ(DataCompressor::shakeZipData(zip), stored);
  }
  EXPECT_EQ(DataCompressor::shakeZipData("PK\x03\x04"), QByteArray());
  // Seven stored bytes over five lanes: lanes 0 and 1 hold two bytes each.
  const QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray("\x01\x02\x03\x04\x05\x06\x07", 7);
  const QByteArray stored = DataCompressor::shakeZipData(zip);
  ASSERT_EQ(stored.size(), 7);
  // A shuffle that left the order alone would pass the round trips above; this catches it.
  EXPECT_NE(stored, zip.mid(4));
  EXPECT_EQ(DataDecompressor::unshakeZipData(stored), zip);
}

TEST(ProtectorTest, CommonOperations) {
  // The bits are mirrored: 00000001 becomes 10000000, which is 128. Swapping the two half bytes
  // would give 16 here, though it would pass the next check.
  EXPECT_EQ(DataChangeCommon::reverseChar(1), 128);
  EXPECT_EQ(DataChangeCommon::reverseChar(0x0F), 0xF0);
  // The length is passed because the leading zero byte would otherwise end the literal at once.
  EXPECT_EQ(DataChangeCommon::hexStringFromData(QByteArray("\x00\xab", 2)), "00AB");
  // An odd last digit stands for a byte of its own: 00, AB, then 7 as 0x07.
  EXPECT_EQ(DataChangeCommon::dataFromHexString("00AB7"), QByteArray("\x00\xab\x07", 3));
  QByteArray reversed = "abc";
  DataChangeCommon::revertData(reversed);
  EXPECT_EQ(reversed, "cba");
  EXPECT_EQ(DataDecompressor::dataFromData("abcdef", 2, 3), "cde");
  const QByteArray password = DataChangeCommon::randomHexStringWithLength(32);
  EXPECT_EQ(password.size(), 32);
  // fromHex skips characters that are not hex digits, so the text comes back the same only if it
  // is all uppercase hex digits.
  EXPECT_EQ(QByteArray::fromHex(password).toHex().toUpper(), password);
  EXPECT_NE(password, DataChangeCommon::randomHexStringWithLength(32));
  EXPECT_EQ(DataChangeCommon::innerFileName(), "_");
}

// The build packed the sample into a resource; it unpacks to the bytes whose
// hash the build compiled in, and to none under another hash.
TEST(ProtectorTest, ThePackedResourceUnpacksToItsHash) {
  std::optional<QByteArray> sample = DataDecompressor::decompressResource(":/protected/sample.db", TREVANT_PROTECTOR_SAMPLE_SHA256);
  ASSERT_TRUE(sample.has_value());
  EXPECT_TRUE(sample->startsWith("A sample resource"));
  QByteArray otherHash = TREVANT_PROTECTOR_SAMPLE_SHA256;
  // Swaps the first digit for another valid one, so the hash stays well formed and only its value
  // is wrong.
  otherHash[0] = otherHash[0] == '0' ? '1' : '0';
  EXPECT_FALSE(DataDecompressor::decompressResource(":/protected/sample.db", otherHash).has_value());
  QFile packed(":/protected/sample.db");
  ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
  // The unpacked sample was seen above to start with these words, so their absence here shows that
  // the resource does not hold them as plain text.
  EXPECT_FALSE(packed.readAll().contains("A sample resource"));
}

}  // namespace
