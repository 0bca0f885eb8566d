/*
 * Hashes the text's UTF-8 form, checking validity first because toUtf8 would silently replace a
 * lone surrogate.
 */
#include "analytics/Md5Hex.h"

#include <QCryptographicHash>

std::optional<QString> md5Hex(const QString& text) {
  if (!text.isValidUtf16()) return std::nullopt;
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
