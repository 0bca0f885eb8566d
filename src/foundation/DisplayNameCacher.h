#pragma once

#include <QString>
#include <functional>

#include "foundation/Atomic.h"
#include "foundation/ZVCalculationCacher.h"

// Remembers the display names of paths for the life of the process. With
// useSimplified on, names are plain last path components and nothing is cached.
// Safe to use from any thread; a slow lookup holds the cache's lock.
class DisplayNameCacher {
 public:
  using DisplayNameSource = std::function<QString(const QString& path)>;

  static DisplayNameCacher& shared();

  // Asks the platform for display names.
  DisplayNameCacher();
  // Asks the given source instead (tests watch the lookups through it).
  explicit DisplayNameCacher(DisplayNameSource source);

  ZVCalculationCacher<QString, QString>& cache() { return cache_; }
  bool useSimplified() const { return useSimplified_.value(); }
  void setUseSimplified(bool useSimplified) { useSimplified_.setValue(useSimplified); }

  // The name to show for the path. A name once looked up is kept, even if the
  // item is renamed later.
  QString displayNameAtPath(const QString& path);

 private:
  ZVCalculationCacher<QString, QString> cache_;
  Atomic<bool> useSimplified_{false};
};
