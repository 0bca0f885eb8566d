/*
 * Tests one modifier flag of an input event, whatever other modifiers are held.
 */
#include "uikit/KeyDownModifiersFlagsChecker.h"

#include <QInputEvent>

namespace KeyDownModifiersFlagsChecker {

bool isCommandModifierPresent(const QInputEvent& event) {
  return event.modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace KeyDownModifiersFlagsChecker
