/*
 * Keeps each key with its English text in a list built on first use; the getter must spell the key
 * as the list does.
 */
#include "shell/QuitAfterCurrentItemLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& QuitAfterCurrentItemLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("FinishingCurrentItem"), QStringLiteral("Finishing the current item\u2026")},
  };
  return texts;
}

QString QuitAfterCurrentItemLocalizable::finishingCurrentItem() {
  return StringsBundle::text<QuitAfterCurrentItemLocalizable>("FinishingCurrentItem");
}
