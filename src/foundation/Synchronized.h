#pragma once

#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

// Runs the action while holding the mutex (anything with lock() and unlock())
// and hands back its result. The mutex is released whether the action returns
// or throws; a throw passes on to the caller.
template <typename Mutex, typename Action>
std::invoke_result_t<Action&> synchronized(Mutex& mutex, Action&& action) {
  std::lock_guard<Mutex> guard(mutex);
  return std::invoke(action);
}
