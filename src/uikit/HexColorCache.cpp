/*
 * Looks colours up by text under one lock and makes missing ones.
 */
#include "uikit/HexColorCache.h"

HexColorCache::HexColorCache(int capacity) : entries_(capacity) {}

QColor HexColorCache::colorFor(const QString& text, const std::function<QColor(const QString&)>& make) {
  // The lock is held while `make` runs, so `make` must not use this same cache, or it would
  // deadlock.
  std::lock_guard lock(mutex_);
  if (const QColor* cached = entries_.object(text)) return *cached;
  QColor color = make(text);
  // The cache owns the new object and may delete it, hence the returned copy.
  entries_.insert(text, new QColor(color));
  return color;
}

bool HexColorCache::contains(const QString& text) const {
  std::lock_guard lock(mutex_);
  return entries_.contains(text);
}

HexColorCache& HexColorCache::shared() {
  static HexColorCache cache;
  return cache;
}
