/*
 * Answers a fixed one-line script that does nothing when run.
 */
#include "tasks/EmptyBashScript.h"

QByteArray EmptyBashScript::buildScript() const { return QByteArrayLiteral("# empty script :)"); }
