#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// One entry of a ZVWeakObjects list: a weak reference to a listener, which
// reads as empty once the listener is gone. It never changes after creation.
template <typename Listener>
class ZVWeakObjectWrapper {
 public:
  explicit ZVWeakObjectWrapper(const std::shared_ptr<Listener>& value) : value_(value) {}

  const std::weak_ptr<Listener>& value() const { return value_; }

  // The listener as a `T`, or null when it is gone or is no `T`.
  template <typename T>
  std::shared_ptr<T> valueAs() const {
    if constexpr (std::is_convertible_v<Listener*, T*>) {
      return value_.lock();
    } else {
      return std::dynamic_pointer_cast<T>(value_.lock());
    }
  }

 private:
  std::weak_ptr<Listener> value_;
};

// An ordered list of listeners the list does not keep alive, told in the order
// they were added. A listener that goes away without removing itself is
// skipped; its entry stays (and counts) until a walk or compact() drops it.
// The list takes no lock: use it from one thread.
template <typename Listener>
class ZVWeakObjects {
 public:
  ZVWeakObjects() = default;

  const std::vector<ZVWeakObjectWrapper<Listener>>& objects() const { return objects_; }
  void setObjects(std::vector<ZVWeakObjectWrapper<Listener>> objects) { objects_ = std::move(objects); }

  // Appends an entry, even for a listener that is listed already.
  void add(const std::shared_ptr<Listener>& listener) { objects_.emplace_back(listener); }

  // Drops every live entry of this very listener; dead entries stay.
  void remove(const Listener* listener) {
    for (auto index = objects_.size(); index-- > 0;) {
      const std::shared_ptr<Listener> alive = objects_[index].value().lock();
      if (alive && alive.get() == listener) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }

  void removeAll() { objects_.clear(); }

  // Calls action(Listener&) for every live entry in the order of adding, over
  // a snapshot: listeners added meanwhile are told from the next walk on, and
  // one removed meanwhile is still told in this walk. Compacts afterwards
  // when a dead entry was met.
  template <typename Action>
  void forEach(Action&& action) {
    const std::vector<ZVWeakObjectWrapper<Listener>> snapshot = objects_;
    bool metDeadEntry = false;
    for (const auto& wrapper : snapshot) {
      if (const std::shared_ptr<Listener> listener = wrapper.value().lock()) {
        action(*listener);
      } else {
        metDeadEntry = true;
      }
    }
    if (metDeadEntry) compact();
  }

  // Drops every entry whose listener is gone.
  void compact() {
    std::erase_if(objects_, [](const ZVWeakObjectWrapper<Listener>& wrapper) { return wrapper.value().expired(); });
  }

  // Entries, dead ones not yet dropped included.
  int count() const { return static_cast<int>(objects_.size()); }

 private:
  std::vector<ZVWeakObjectWrapper<Listener>> objects_;
};
