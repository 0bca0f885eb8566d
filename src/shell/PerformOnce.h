#pragma once

#include <QString>
#include <functional>

// Runs `block` once per user and key: the first call stores true under `key`
// in the standard user defaults, runs the block and answers true; every later
// call (also in later processes) answers false and does nothing.
bool performOnceAtPoint(const QString& key, const std::function<void()>& block);
