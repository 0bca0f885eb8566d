#pragma once

#include "operations/OperationAlerts.h"

// The operations model's alerts as ZVAlert windows, run modally for the
// application. The texts are put in literally: whatever they hold, no part
// of them is read as markup.
class ZVAlertOperationAlerts : public OperationAlerts {
 public:
  void showModal(const QString& messageText, const QString& informativeText,
                 std::function<void()> afterDismissal) override;
};
