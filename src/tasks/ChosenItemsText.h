#pragma once

#include <QString>

#include "tasks/ChosenItem.h"

// How texts shown to the user count chosen items.
namespace ChosenItemsText {
// "1 item", "3 items".
inline QString count(const ChosenItems& items) {
  return items.size() == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(items.size());
}
}  // namespace ChosenItemsText
