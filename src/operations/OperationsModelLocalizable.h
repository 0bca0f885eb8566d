#pragma once

#include <QString>

// The texts the operations model shows itself.
class OperationsModelLocalizable {
 public:
  // The alert after the destination folder could not be had.
  static QString performErrorMessageText();
  static QString destinationPathInformativeText();
};
