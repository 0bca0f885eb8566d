/*
 * Stores one setting and flushes it straight away, turning a failed flush into a log warning that
 * names the key.
 */
#include "foundation/DefaultsWriting.h"

#include <QtGlobal>

#include "settings/UserDefaults.h"

namespace DefaultsWriting {

void writeAndSynchronize(UserDefaults& defaults, const QString& key, const QVariant& value) {
  defaults.setValue(key, value);
  if (!defaults.synchronize()) qWarning("Could not save the setting %s", qPrintable(key));
}

}  // namespace DefaultsWriting
