/*
 * Hands the starting value to the base class that keeps it.
 */
#include "foundation/SimpleObservableBoolean.h"

SimpleObservableBoolean::SimpleObservableBoolean(bool value) : StoredObservableBoolean(value) {}
