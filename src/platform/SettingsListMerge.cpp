#include "platform/SettingsListMerge.h"

QVariantList SettingsListMerge::merged(const QVariantList& baseline, const QVariantList& mine,
                                       const QVariantList& theirs) {
  QVariantList result;
  for (const QVariant& item : mine) {
    // An item this process had from the start and the others no longer
    // have was removed by them.
    if (!baseline.contains(item) || theirs.contains(item)) result.append(item);
  }
  for (qsizetype index = 0; index < theirs.size(); ++index) {
    const QVariant& item = theirs[index];
    // Items of the baseline that this process dropped stay dropped.
    if (baseline.contains(item) || result.contains(item)) continue;
    qsizetype place = 0;
    for (qsizetype before = index - 1; before >= 0; --before) {
      const qsizetype found = result.indexOf(theirs[before]);
      if (found >= 0) {
        place = found + 1;
        break;
      }
    }
    result.insert(place, item);
  }
  return result;
}
