/*
 * Keeps one process-wide value behind a once flag and a mutex. Both subId and setSubId run
 * computeOnce first, then touch the value under the lock.
 */
#include "foundation/BundleSubIDManager.h"

#include "foundation/Bundle.h"
#include "settings/UserDefaults.h"

#include <mutex>

namespace {

struct SubIdState {
  std::once_flag computed;
  std::mutex mutex;
  std::optional<QString> value;
};

SubIdState& state() {
  static SubIdState shared;
  return shared;
}

void computeOnce() {
  std::call_once(state().computed, [] {
    // Worked out before the lock is taken, so the mutex is not held while the defaults are read or
    // written.
    const std::optional<QString> value =
        BundleSubIDManager::computeSubId(Bundle::main(), *UserDefaults::standard());
    std::lock_guard lock(state().mutex);
    state().value = value;
  });
}

}  // namespace

std::optional<QString> BundleSubIDManager::computeSubId(const Bundle& bundle, UserDefaults& defaults) {
  const QString key = QString::fromLatin1(kKey);
  const QVariant fromBundle = bundle.infoDictionary().value(key);
  // An empty text in the bundle counts as absent, so the stored value is used instead.
  if (fromBundle.typeId() == QMetaType::QString && !fromBundle.toString().isEmpty()) {
    defaults.setValue(key, fromBundle.toString());
    defaults.synchronize();
    return fromBundle.toString();
  }
  const QVariant stored = defaults.value(key);
  if (stored.typeId() == QMetaType::QString) return stored.toString();
  return std::nullopt;
}

std::optional<QString> BundleSubIDManager::subId() {
  computeOnce();
  std::lock_guard lock(state().mutex);
  return state().value;
}

void BundleSubIDManager::setSubId(const std::optional<QString>& subId) {
  // Without this, the first later subId would compute the value and overwrite the one set here.
  computeOnce();
  std::lock_guard lock(state().mutex);
  state().value = subId;
}
