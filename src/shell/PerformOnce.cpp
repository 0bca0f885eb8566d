/*
 * Keeps a flag per key in the user defaults, written before the block runs, so a nested call with
 * that key is refused.
 */
#include "shell/PerformOnce.h"

#include "settings/UserDefaults.h"

bool performOnceAtPoint(const QString& key, const std::function<void()>& block) {
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  const QVariant stored = defaults->value(key);
  // Only a stored boolean true counts as done.
  if (stored.typeId() == QMetaType::Bool && stored.toBool()) return false;
  defaults->setValue(key, true);
  defaults->synchronize();
  if (block) block();
  return true;
}
