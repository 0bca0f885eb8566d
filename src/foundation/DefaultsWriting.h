#pragma once

#include <QString>
#include <QVariant>

class UserDefaults;

namespace DefaultsWriting {
// Sets the value under the key (an invalid value removes the key) and
// synchronises the store at once. A store that cannot be written keeps the
// value in memory and says so in the log; callers are not told.
void writeAndSynchronize(UserDefaults& defaults, const QString& key, const QVariant& value);
}  // namespace DefaultsWriting
