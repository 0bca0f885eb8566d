/*
 * Fetches footer texts by key from the string table and holds the English text for each of those
 * keys.
 */
#include "foundation/FilesSizeViewControllerLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& FilesSizeViewControllerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("ItemsCountLabel#one"), QStringLiteral("Item")},
      {QStringLiteral("ItemsCountLabel"), QStringLiteral("Items")},
      {QStringLiteral("FileLabel"), QStringLiteral("File")},
      {QStringLiteral("SelectedLabel"), QStringLiteral("selected")},
  };
  return texts;
}

QString FilesSizeViewControllerLocalizable::itemsCountLabel(int64_t count) {
  // Just 1 takes the singular key; 0 and negative counts take the plural, so 0 reads "Items" in
  // English.
  const char* key = count == 1 ? "ItemsCountLabel#one" : "ItemsCountLabel";
  // The English forms contain no "%d"; the number is passed for forms that do place it.
  return StringsBundle::filledFormat(StringsBundle::text<FilesSizeViewControllerLocalizable>(key),
                                     {QString::number(count)});
}

QString FilesSizeViewControllerLocalizable::fileLabel() {
  // Looked up once, on first use.
  static const QString label = StringsBundle::text<FilesSizeViewControllerLocalizable>("FileLabel");
  return label;
}

QString FilesSizeViewControllerLocalizable::selectedLabel() {
  // Looked up on each call, unlike fileLabel, which keeps its first result.
  return StringsBundle::text<FilesSizeViewControllerLocalizable>("SelectedLabel");
}
