#pragma once

#include <QByteArray>
#include <QString>

// What the application prints on its standard error about a folder it
// cannot scan, beside the window's "Cannot scan the folder" alert.
namespace CannotScanWarning {
// "Cannot scan “<path>”: <reason>." as one warning line.
void print(const QByteArray& path, const QString& reason);
}  // namespace CannotScanWarning
