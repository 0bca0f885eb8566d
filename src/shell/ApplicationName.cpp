/*
 * Asks the main bundle for its name on each call.
 */
#include "shell/ApplicationName.h"

#include "foundation/Bundle.h"

std::optional<QString> applicationName() { return Bundle::main().bundleName(); }
