#pragma once

#include <QHash>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "foundation/Synchronized.h"

// A thread-safe memo table: the value of a key is computed once by the
// calculation block and kept for the life of the cacher (nothing is evicted).
// Keys need qHash (strings, numbers and most Qt types have it).
template <typename Key, typename Value>
class ZVCalculationCacher {
 public:
  using Cache = QHash<Key, Value>;
  using CalculationBlock = std::function<Value(const Key&)>;

  explicit ZVCalculationCacher(CalculationBlock calculationBlock) : calculationBlock_(std::move(calculationBlock)) {}
  ZVCalculationCacher(const ZVCalculationCacher&) = delete;
  ZVCalculationCacher& operator=(const ZVCalculationCacher&) = delete;

  Cache cache() const {
    return synchronized(lock_, [this] { return cache_; });
  }
  void setCache(Cache cache) {
    synchronized(lock_, [this, &cache] { cache_ = std::move(cache); });
  }
  CalculationBlock calculationBlock() const {
    return synchronized(lock_, [this] { return calculationBlock_; });
  }
  void setCalculationBlock(CalculationBlock calculationBlock) {
    synchronized(lock_, [this, &calculationBlock] { calculationBlock_ = std::move(calculationBlock); });
  }

  // The cached value, computed and stored first when the key is new. The
  // computation holds the lock, so concurrent callers wait and each key is
  // computed exactly once.
  Value value(const Key& key) {
    return synchronized(lock_, [&]() -> Value {
      if (auto found = cache_.constFind(key); found != cache_.constEnd()) return found.value();
      return cache_.insert(key, calculationBlock_(key)).value();
    });
  }

  // Like value(), but computes without holding the lock: callers may compute
  // the same key at once, the first to store wins and all get its value.
  Value valueCalculatingOutsideLock(const Key& key) {
    std::optional<Value> cached;
    CalculationBlock calculate;
    synchronized(lock_, [&] {
      if (auto found = cache_.constFind(key); found != cache_.constEnd()) {
        cached = found.value();
      } else {
        calculate = calculationBlock_;
      }
    });
    if (cached) return *std::move(cached);
    Value computed = calculate(key);
    return synchronized(lock_, [&]() -> Value {
      if (auto found = cache_.constFind(key); found != cache_.constEnd()) return found.value();
      return cache_.insert(key, std::move(computed)).value();
    });
  }

 private:
  Cache cache_;
  mutable std::mutex lock_;
  CalculationBlock calculationBlock_;
};
