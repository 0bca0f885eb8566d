#pragma once

#include <QByteArray>

// The folder part of a path, as raw bytes: the path without trailing
// slashes and its last component; "/" for a top-level entry, "." for a
// bare name.
QByteArray parentPathOf(QByteArray path);
