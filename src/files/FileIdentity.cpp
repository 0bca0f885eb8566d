/*
 * Takes the device and inode from lstat, stat or statx and brings them into one pair, so that
 * identities compare equal whichever call gave them. The pair can be written as text and read
 * back. Reading splits at the first colon and passes both halves through the same strict number
 * check, so one bad half leaves no identity at all.
 */
#include "files/FileIdentity.h"

#include <sys/sysmacros.h>

#include <limits>
#include <type_traits>

namespace {

// The decimal number `digits` spells, when it fits in `Number`.
template <typename Number>
std::optional<Number> decimal(const QByteArray& digits) {
  static_assert(std::is_unsigned_v<Number>);
  if (digits.isEmpty()) return std::nullopt;
  Number value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    const auto next = static_cast<Number>(digit - '0');
    // Checked before multiplying, because unsigned arithmetic wraps silently. With a maximum of
    // 255, value 25 and next 5 pass (250 / 10 is 25), while 25 and next 6 are refused (249 / 10 is
    // 24).
    if (value > (std::numeric_limits<Number>::max() - next) / 10) return std::nullopt;
    value = static_cast<Number>(value * 10 + next);
  }
  return value;
}

}  // namespace

std::optional<FileIdentity> FileIdentity::of(const QByteArray& path) {
  struct stat status {};
  if (path.isEmpty() || ::lstat(path.constData(), &status) != 0) return std::nullopt;
  return of(status);
}

std::optional<FileIdentity> FileIdentity::ofTarget(const QByteArray& path) {
  struct stat status {};
  if (path.isEmpty() || ::stat(path.constData(), &status) != 0) return std::nullopt;
  return of(status);
}

FileIdentity FileIdentity::of(const struct statx& status) {
  return {makedev(status.stx_dev_major, status.stx_dev_minor), static_cast<ino_t>(status.stx_ino)};
}

QByteArray FileIdentity::text() const {
  return QByteArray::number(static_cast<qulonglong>(device)) + ':' + QByteArray::number(static_cast<qulonglong>(inode));
}

std::optional<FileIdentity> FileIdentity::parse(const QByteArray& text) {
  const qsizetype colon = text.indexOf(':');
  if (colon < 0) return std::nullopt;
  const std::optional<dev_t> device = decimal<dev_t>(text.left(colon));
  const std::optional<ino_t> inode = decimal<ino_t>(text.mid(colon + 1));  // a second colon is no digit
  if (!device || !inode) return std::nullopt;
  return FileIdentity{*device, *inode};
}
