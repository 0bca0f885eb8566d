/*
 * Formats the path and the reason into a single line for Qt's warning log, without added quotes.
 */
#include "shell/CannotScanWarning.h"

#include <QDebug>
#include <QFile>

namespace CannotScanWarning {

void print(const QByteArray& path, const QString& reason) {
  qWarning().noquote() << QStringLiteral("Cannot scan \u201c%1\u201d: %2.").arg(QFile::decodeName(path), reason);
}

}  // namespace CannotScanWarning
