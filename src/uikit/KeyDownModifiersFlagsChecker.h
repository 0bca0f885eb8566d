#pragma once

class QInputEvent;

namespace KeyDownModifiersFlagsChecker {
// Whether the event's modifiers hold the Command key, which is the Control
// key on this platform.
bool isCommandModifierPresent(const QInputEvent& event);
}  // namespace KeyDownModifiersFlagsChecker
