#include "settings/SettingsListMerge.h"

#include <QHash>
#include <cmath>
#include <iterator>
#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// A hash that agrees with QVariant's equality for what the settings hold:
// numbers of any kind that compare equal hash alike (by their value as a
// double), lists and maps by their items; any other kind falls into one
// bucket, where equality alone decides.
struct VariantHash {
  size_t operator()(const QVariant& value) const {
    switch (value.typeId()) {
      case QMetaType::QByteArray:
        return qHash(value.toByteArray(), 1);
      case QMetaType::QString:
        return qHash(value.toString(), 2);
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Long:
      case QMetaType::ULong:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::UChar:
      case QMetaType::Float:
      case QMetaType::Double: {
        const double number = value.toDouble();
        // -0.0 and 0.0 are equal; a NaN equals nothing, so any hash does.
        return std::isnan(number) ? 3 : qHash(number + 0.0, 3);
      }
      case QMetaType::QVariantList: {
        size_t hash = 4;
        for (const QVariant& item : value.toList()) hash = hash * 31 + (*this)(item);
        return hash;
      }
      case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        size_t hash = 5;
        for (auto item = map.constBegin(); item != map.constEnd(); ++item)
          hash = hash * 31 + qHash(item.key()) * 17 + (*this)(item.value());
        return hash;
      }
      default:
        return 0;
    }
  }
};

using VariantSet = std::unordered_set<QVariant, VariantHash>;

VariantSet setOf(const QVariantList& list) { return VariantSet(list.cbegin(), list.cend()); }

}  // namespace

// In time linear in the lists' lengths: the merged list is a linked list
// with the place of each item's first occurrence at hand, and the item of
// `theirs` that an added item follows is the last one met that is in it
// (an item of `theirs` is in it after its turn, or never will be).
QVariantList SettingsListMerge::merged(const QVariantList& baseline, const QVariantList& mine,
                                       const QVariantList& theirs) {
  const VariantSet inBaseline = setOf(baseline);
  const VariantSet inTheirs = setOf(theirs);
  std::list<QVariant> result;
  std::unordered_map<QVariant, std::list<QVariant>::iterator, VariantHash> firstPlace;
  for (const QVariant& item : mine) {
    // An item this process had from the start and the others no longer
    // have was removed by them.
    if (inBaseline.contains(item) && !inTheirs.contains(item)) continue;
    const auto placed = result.insert(result.end(), item);
    firstPlace.try_emplace(item, placed);
  }
  std::optional<std::list<QVariant>::iterator> follows;
  for (const QVariant& item : theirs) {
    const auto found = firstPlace.find(item);
    if (found != firstPlace.end()) {
      follows = found->second;
      continue;
    }
    // Items of the baseline that this process dropped stay dropped.
    if (inBaseline.contains(item)) continue;
    const auto placed = result.insert(follows ? std::next(*follows) : result.begin(), item);
    firstPlace.emplace(item, placed);
    follows = placed;
  }
  return QVariantList(std::make_move_iterator(result.begin()), std::make_move_iterator(result.end()));
}
