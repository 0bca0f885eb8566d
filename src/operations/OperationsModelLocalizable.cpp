/*
 * Hands out fixed English texts as compile-time string data, so no translation lookup takes place.
 */
#include "operations/OperationsModelLocalizable.h"

QString OperationsModelLocalizable::performErrorMessageText() { return QStringLiteral("Operation perform error"); }

QString OperationsModelLocalizable::destinationPathInformativeText() {
  return QStringLiteral("Could't create the destination path");
}
