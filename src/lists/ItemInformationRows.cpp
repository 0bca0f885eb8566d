#include "lists/ItemInformationRows.h"

#include "scan/TopLevelItem.h"

QList<ItemParameter> ItemInformationRows::infoParameters(const TopLevelItem&) { return {}; }
