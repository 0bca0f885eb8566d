#pragma once

#include <memory>
#include <utility>
#include <vector>

// One entry of a WeakDelegates list: a weak reference to a listener, which
// reads as empty once the listener is gone.
template <typename T>
struct WeakDelegateWrapper {
  std::weak_ptr<T> value;
};

// An ordered list of weakly held listeners. Listeners are owned elsewhere (by
// std::shared_ptr); an entry whose listener is gone stays in the list until
// the next forEach drops it. Not thread-safe: use one list from one thread.
template <typename T>
class WeakDelegates {
 public:
  WeakDelegates() = default;

  const std::vector<WeakDelegateWrapper<T>>& weakDelegates() const { return weakDelegates_; }
  void setWeakDelegates(std::vector<WeakDelegateWrapper<T>> weakDelegates) {
    weakDelegates_ = std::move(weakDelegates);
  }

  // Appends an entry, even when the listener is already listed: a listener
  // added twice is told twice.
  void add(const std::shared_ptr<T>& delegate) { weakDelegates_.push_back({delegate}); }

  // Drops every entry of this listener that is still alive.
  void remove(const T* delegate) {
    std::erase_if(weakDelegates_, [delegate](const WeakDelegateWrapper<T>& entry) {
      const std::shared_ptr<T> alive = entry.value.lock();
      return alive && alive.get() == delegate;
    });
  }

  // Calls action(T&) with every live listener, the most recently added first,
  // and drops the entries found dead. The walk goes over a snapshot: listeners
  // added meanwhile are told from the next walk on, and a listener removed
  // meanwhile is still told in this one.
  template <typename Action>
  void forEach(Action&& action) {
    const std::vector<WeakDelegateWrapper<T>> snapshot = weakDelegates_;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
      if (const std::shared_ptr<T> delegate = entry->value.lock()) {
        action(*delegate);
      } else {
        dropDeadEntry(entry->value);
      }
    }
  }

 private:
  // Finds the dead entry by the identity of its reference rather than by its
  // position, because listeners told earlier in the walk may have added or
  // removed entries. A dead reference can never be added again, so any dead
  // entry sharing it is the one seen.
  void dropDeadEntry(const std::weak_ptr<T>& dead) {
    for (auto entry = weakDelegates_.begin(); entry != weakDelegates_.end(); ++entry) {
      if (entry->value.expired() && !entry->value.owner_before(dead) && !dead.owner_before(entry->value)) {
        weakDelegates_.erase(entry);
        return;
      }
    }
  }

  std::vector<WeakDelegateWrapper<T>> weakDelegates_;
};
