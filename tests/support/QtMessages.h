#pragma once

#include <QStringList>
#include <functional>

// The messages (debug, warning, critical) Qt's message handler receives while
// `run` runs on this thread; the previous handler is restored afterwards.
QStringList qtMessagesDuring(const std::function<void()>& run);
