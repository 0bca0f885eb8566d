#pragma once

#include <QVariantList>

// Merges a list kept in the settings by item, for processes that share the
// settings file: a save adds the items this process added and removes the
// items it removed since its baseline (the list as it last loaded or saved
// it), and keeps what the others added or removed in the meantime.
class SettingsListMerge {
 public:
  SettingsListMerge() = delete;

  // `mine` in its own order without the items the others removed, with the
  // items only the others added, each placed after the item it follows in
  // `theirs` (at the front when it follows none). Items are compared as
  // values.
  static QVariantList merged(const QVariantList& baseline, const QVariantList& mine, const QVariantList& theirs);
};
