/*
 * Derives a per-application identifier from the machine id file. The file's hex text is decoded to
 * 16 bytes, which key an HMAC over the application's identifier, and the first half of the digest
 * becomes UUID text. A failure at one step ends the derivation with none instead of a substitute
 * id.
 */
#include "network/MachineIdentity.h"

#include <QFile>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

// The machine id's 16 bytes: its first line must be exactly 32 hex digits.
std::optional<QByteArray> machineIdBytes(const QString& path) {
  QFile file(path);
  // The usual content is 32 digits and a line end, 33 bytes, so the 64 read below leave room to
  // notice longer text.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // The file holds one line; anything longer is not a machine id.
  const QByteArray text = file.read(64).trimmed();
  static const QRegularExpression hex32(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F]{32}")));
  // The check has to come before decoding, because fromHex skips characters that are not hex
  // digits instead of failing.
  if (!hex32.match(QString::fromLatin1(text)).hasMatch()) return std::nullopt;
  return QByteArray::fromHex(text);
}

QString uuidText(const QByteArray& sixteenBytes) {
  const QString hex = QString::fromLatin1(sixteenBytes.toHex()).toUpper();
  // The 32 digits are cut at 8, 12, 16 and 20. The bytes are written as they come, with no UUID
  // version or variant bits set.
  return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-' + hex.mid(20, 12);
}

}  // namespace

QByteArray MachineIdentity::hmacSha256(const QByteArray& key, const QByteArray& message) {
  // EVP_MAX_MD_SIZE has room for the largest digest OpenSSL makes; SHA-256 fills 32 bytes, and the
  // length reports that.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.constData(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.constData()), static_cast<size_t>(message.size()), digest,
            &length)) {
    return {};
  }
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
}

std::optional<QString> MachineIdentity::applicationSpecificId(const QString& applicationIdentifier,
                                                              const QString& machineIdPath) {
  if (applicationIdentifier.isEmpty()) return std::nullopt;
  const std::optional<QByteArray> machineId = machineIdBytes(machineIdPath);
  if (!machineId) return std::nullopt;
  const QByteArray digest = hmacSha256(*machineId, applicationIdentifier.toUtf8());
  // Catches the empty result of a failed HMAC, which would otherwise be formatted as a UUID with
  // no digits.
  if (digest.size() < 16) return std::nullopt;
  return uuidText(digest.left(16));
}
