#pragma once

#include <QString>

// Where the kernel's and udev's views of the machine are read from: the
// running system's /proc, /sys and /run, unless a test points them at a copy.
struct SystemRoots {
  QString proc = QStringLiteral("/proc");
  QString sys = QStringLiteral("/sys");
  QString run = QStringLiteral("/run");
};
