/*
 * Looks up the footer's texts in one string table, passing the English text along as the fallback
 * for each key. The issue and item labels share countText(), which picks a singular or a general
 * form before the number is filled in. The task label fills in its number too, but keeps one form
 * for all counts.
 */
#include "selected/ZVFilesSizeViewControllerLocalizable.h"

#include "selected/ZVCommonCocoaControlsBundle.h"

const StringsBundle& ZVFilesSizeViewControllerLocalizable::defaultBundle() { return ZVCommonCocoaControlsBundle::shared(); }

// Picks the key and its fallback together. For "ItemsCountLabel", a count of 1 asks for
// "ItemsCountLabel#one" with "Item" as fallback, and a count of 3 asks for "ItemsCountLabel" with
// "Items".
QString ZVFilesSizeViewControllerLocalizable::countText(const StringsBundle& bundle, const char* key, int64_t count,
                                                        const char* one, const char* other) {
  const QString table = QString::fromLatin1(kTable);
  // Just the exact value 1 is singular, so 0 and negative counts take the general form.
  const QString format = count == 1
                             ? bundle.localizedString(QString::fromLatin1(key) + QStringLiteral("#one"),
                                                      QString::fromLatin1(one), table)
                             : bundle.localizedString(QString::fromLatin1(key), QString::fromLatin1(other), table);
  // The English fallbacks passed in here have no "%d", so the number shows only where the table's
  // own text places it.
  return StringsBundle::filledFormat(format, {QString::number(count)});
}

QString ZVFilesSizeViewControllerLocalizable::issuesCountLabel(int64_t count, const StringsBundle& bundle) {
  return countText(bundle, "IssuesCountLabel", count, "Issue", "Issues");
}

QString ZVFilesSizeViewControllerLocalizable::itemsCountLabel(int64_t count, const StringsBundle& bundle) {
  return countText(bundle, "ItemsCountLabel", count, "Item", "Items");
}

QString ZVFilesSizeViewControllerLocalizable::selectedLabel(const StringsBundle& bundle) {
  return bundle.localizedString(QStringLiteral("SelectedLabel"), QStringLiteral("selected"), QString::fromLatin1(kTable));
}

QString ZVFilesSizeViewControllerLocalizable::unreadLeftOutNote(const StringsBundle& bundle) {
  return bundle.localizedString(QStringLiteral("UnreadLeftOutNote"),
                                QStringLiteral("The total leaves out what could not be read"),
                                QString::fromLatin1(kTable));
}

QString ZVFilesSizeViewControllerLocalizable::fileLabel(const StringsBundle& bundle) {
  return bundle.localizedString(QStringLiteral("FileLabel"), QStringLiteral("File"), QString::fromLatin1(kTable));
}

QString ZVFilesSizeViewControllerLocalizable::taskLabel(int64_t count, const StringsBundle& bundle) {
  // One form for every count: the table may still place the number.
  const QString format =
      bundle.localizedString(QStringLiteral("TaskCountKey"), QStringLiteral("%d task"), QString::fromLatin1(kTable));
  // With the fallback format, 1 gives "1 task" and 5 gives "5 task".
  return StringsBundle::filledFormat(format, {QString::number(count)});
}
