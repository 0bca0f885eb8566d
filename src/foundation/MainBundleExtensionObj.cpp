/*
 * Forwards the name lookup to the main bundle, keeping no state.
 */
#include "foundation/MainBundleExtensionObj.h"

#include "foundation/Bundle.h"

std::optional<QString> MainBundleExtensionObj::appNameWithRemovedProSuffix() {
  return Bundle::main().appNameWithRemovedProSuffix();
}
