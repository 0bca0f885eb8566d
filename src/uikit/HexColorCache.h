#pragma once

#include <QCache>
#include <QColor>
#include <QString>
#include <functional>
#include <mutex>

// Colours by the exact text they were made from, shared by all threads.
// Holds a bounded number of entries and drops the least recently used; a
// dropped colour is simply made again.
class HexColorCache {
 public:
  explicit HexColorCache(int capacity = 2048);

  // The cached colour of `text`, or the one `make` computes, which is kept.
  // Nothing is kept when `make` throws.
  QColor colorFor(const QString& text, const std::function<QColor(const QString&)>& make);
  bool contains(const QString& text) const;

  static HexColorCache& shared();

 private:
  mutable std::mutex mutex_;
  QCache<QString, QColor> entries_;
};
