#pragma once

#include <QByteArray>

// Whether the process may use a path in a given way, as the kernel decides it
// for the real user (access(2) on the path's raw bytes).
namespace PathAccess {
// The modes of access(2): read 4, write 2, search or run 1, or'ed together.
constexpr int kRead = 4;
constexpr int kWrite = 2;
// True when access(2) with `mode` succeeds; a path with a NUL byte inside
// can name nothing and answers false.
bool isAccessible(const QByteArray& path, int mode);
}  // namespace PathAccess
