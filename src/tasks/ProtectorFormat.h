#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed values of the packed resource format, shared by the unpacker in
// the application and the packer the build runs. They hide a resource from
// casual reading and editing; they protect no secret (the key travels with
// the data). Changing any of them makes every packed resource unreadable
// until it is packed again.
namespace ProtectorFormat {

// The one entry of each zip layer.
inline constexpr const char* kInnerFileName = "_";
inline constexpr std::array<char, 4> kZipSignature = {'P', 'K', '\x03', '\x04'};

// Shuffle: bytes dealt into lanes, every kBitReversalStep-th byte with its
// bit order reversed, some lanes reversed end to end, the lanes stored in a
// fixed order.
inline constexpr std::size_t kLaneCount = 5;
inline constexpr std::size_t kBitReversalStep = 3;
inline constexpr std::array<std::size_t, kLaneCount> kLaneOrder = {3, 0, 4, 1, 2};
inline constexpr std::array<bool, kLaneCount> kReversedLanes = {false, true, false, false, true};

// Container: version, options, key salt, HMAC salt, IV, AES-256-CBC text,
// then the HMAC-SHA256 of everything before it. Both keys come from the
// password by PBKDF2-HMAC-SHA1.
inline constexpr std::uint8_t kContainerVersion = 3;
inline constexpr std::uint8_t kContainerOptions = 1;
inline constexpr std::size_t kSaltSize = 8;
inline constexpr std::size_t kIvSize = 16;
inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kHmacSize = 32;
inline constexpr int kKeyDerivationRounds = 10000;
inline constexpr std::size_t kHeaderSize = 2 + 2 * kSaltSize + kIvSize;

// The password: 32 upper-case hexadecimal digits, new for every packing,
// stored as its 16 bytes among the first bytes of the container.
inline constexpr std::size_t kPasswordLength = 32;
inline constexpr std::size_t kPasswordBytes = kPasswordLength / 2;
inline constexpr std::size_t kHeadRegionSize = 64;
// Where each password byte sits in the head region, in password order.
inline constexpr std::array<std::size_t, kPasswordBytes> kPasswordPositions = {5, 61, 17, 40, 2, 33, 58, 11,
                                                                               26, 47, 0, 52, 21, 37, 14, 63};

}  // namespace ProtectorFormat
