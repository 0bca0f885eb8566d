#pragma once

#include "promo/EnumWithCategoryDescription.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The disk-usage panel's categories, in the order of every loop over them:
// tiles, bar segments, detail pages and switcher buttons.
enum class DiskUsageCategoryType : qint64 {
  junkFiles = 0,
  duplicateFiles = 1,
  applications = 2,
  largeAndOldFiles = 3,
};

inline size_t qHash(DiskUsageCategoryType type, size_t seed = 0) { return ::qHash(qint64(type), seed); }

namespace DiskUsageCategory {

// The four cases in order.
const QList<DiskUsageCategoryType>& allCases();
// The category of a raw value; none outside 0 to 3.
std::optional<DiskUsageCategoryType> fromRawValue(qint64 raw);
qint64 rawValue(DiskUsageCategoryType type);

// The category's display name (DiskUsageLocalizable).
QString categoryName(DiskUsageCategoryType type);
// The label of the first row of the category's detail page; empty for junk
// files.
QString subcategoryName(DiskUsageCategoryType type);
// The maker's product that serves the category, as its detail page names it.
QString productName(DiskUsageCategoryType type);

// The process-wide colour table, empty at start: the panel's owner fills it.
// A category without an entry has the clear colour. Views read it at each
// refresh, so a change shows at their next one.
const QHash<DiskUsageCategoryType, QColor>& categoryColors();
void setCategoryColors(const QHash<DiskUsageCategoryType, QColor>& colors);
void setCategoryColor(DiskUsageCategoryType type, const QColor& color);
QColor categoryColor(DiskUsageCategoryType type);

}  // namespace DiskUsageCategory

template <>
struct EnumWithCategoryDescription<DiskUsageCategoryType> {
  static const QList<DiskUsageCategoryType>& allCases() { return DiskUsageCategory::allCases(); }
  static QColor categoryColor(DiskUsageCategoryType type) { return DiskUsageCategory::categoryColor(type); }
  static QString categoryName(DiskUsageCategoryType type) { return DiskUsageCategory::categoryName(type); }
};

// The switcher buttons take their pictures from the pages' configurator.
template <>
struct EnumWithAppIcons<DiskUsageCategoryType> {
  static QPixmap appIcon(DiskUsageCategoryType) { return {}; }
  static QPixmap selectedAppIcon(DiskUsageCategoryType) { return {}; }
};
