/*
 * Builds the hosted handler's arguments, whose order is fixed: without administrator rights the
 * second is an empty string, so the later ones keep their places.
 */
#include "tasks/ScriptExecutionParameters.h"

#include "foundation/Bundle.h"
#include "tasks/AppleScriptsManager2Localizable.h"

QStringList ScriptExecutionParameters::handlerArguments() const {
  return {scriptPath, useAdminPrivileges ? QStringLiteral("adm") : QString(),
          AppleScriptsManager2Localizable::makeChangesPromptWithAppName(getAppName()), outputPath};
}

QString ScriptExecutionParameters::getAppName() {
  return Bundle::main().bundleName().value_or(QStringLiteral("Vestrel"));
}
