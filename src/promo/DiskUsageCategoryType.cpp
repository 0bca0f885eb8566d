/*
 * Keeps the fixed facts of each category (order, raw value, texts) and one piece of shared state,
 * the colour table. The text lookups are plain switches, while the colour functions all go through
 * colorTable(), so a newly set colour is what the next categoryColor() call returns. The raw value
 * also decides where a category's page lies in the detail strip, so order and numbers must change
 * together.
 */
#include "promo/DiskUsageCategoryType.h"

#include "promo/DiskUsageLocalizable.h"

namespace {

// Built on the first call, not at program start, so static initialisers elsewhere may use it in
// any order.
QHash<DiskUsageCategoryType, QColor>& colorTable() {
  static QHash<DiskUsageCategoryType, QColor> table;
  return table;
}

}  // namespace

namespace DiskUsageCategory {

const QList<DiskUsageCategoryType>& allCases() {
  static const QList<DiskUsageCategoryType> cases = {DiskUsageCategoryType::junkFiles,
                                                     DiskUsageCategoryType::duplicateFiles,
                                                     DiskUsageCategoryType::applications,
                                                     DiskUsageCategoryType::largeAndOldFiles};
  return cases;
}

std::optional<DiskUsageCategoryType> fromRawValue(qint64 raw) {
  // 3 is the last case: a further category needs this bound, allCases() and the switches below
  // extended together.
  if (raw < 0 || raw > 3) return std::nullopt;
  return DiskUsageCategoryType(raw);
}

qint64 rawValue(DiskUsageCategoryType type) { return qint64(type); }

QString categoryName(DiskUsageCategoryType type) {
  switch (type) {
    case DiskUsageCategoryType::junkFiles:
      return DiskUsageLocalizable::junkFilesCategoryName();
    case DiskUsageCategoryType::duplicateFiles:
      return DiskUsageLocalizable::duplicateFilesCategoryName();
    case DiskUsageCategoryType::applications:
      return DiskUsageLocalizable::applicationsCategoryName();
    case DiskUsageCategoryType::largeAndOldFiles:
      return DiskUsageLocalizable::largeAndOldFilesCategoryName();
  }
  // Reached only by a value outside the four cases, such as a cast of 7. Having no default lets
  // compilers warn about a case left out.
  return {};
}

QString subcategoryName(DiskUsageCategoryType type) {
  switch (type) {
    case DiskUsageCategoryType::junkFiles:
      return {};
    case DiskUsageCategoryType::duplicateFiles:
      return DiskUsageLocalizable::potentialDuplicatesSubcategory();
    case DiskUsageCategoryType::applications:
      return DiskUsageLocalizable::applicationsCategoryName();
    case DiskUsageCategoryType::largeAndOldFiles:
      return DiskUsageLocalizable::biggestFilesSubcategory();
  }
  return {};
}

QString productName(DiskUsageCategoryType type) {
  switch (type) {
    case DiskUsageCategoryType::junkFiles:
      return QStringLiteral("Sorvik Pro");
    case DiskUsageCategoryType::duplicateFiles:
      return QStringLiteral("Quillon");
    case DiskUsageCategoryType::applications:
      return QStringLiteral("Pellor");
    case DiskUsageCategoryType::largeAndOldFiles:
      return QStringLiteral("Vestrel");
  }
  return {};
}

const QHash<DiskUsageCategoryType, QColor>& categoryColors() { return colorTable(); }

// Replaces the whole table: a category missing from `colors` loses its earlier entry and turns
// transparent.
void setCategoryColors(const QHash<DiskUsageCategoryType, QColor>& colors) { colorTable() = colors; }

void setCategoryColor(DiskUsageCategoryType type, const QColor& color) { colorTable().insert(type, color); }

QColor categoryColor(DiskUsageCategoryType type) { return colorTable().value(type, QColor(Qt::transparent)); }

}  // namespace DiskUsageCategory
