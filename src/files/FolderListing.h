#pragma once

#include <QByteArray>
#include <vector>

// The names in one folder, for the few places that need a listing rather
// than a walk.
namespace FolderListing {
// The raw names of the entries of `folder` (following a symbolic link to
// it), "." and ".." left out, in the file system's order; empty when the
// folder cannot be read.
std::vector<QByteArray> names(const QByteArray& folder);
// Whether `folder` (following a symbolic link to it) can be read and holds at
// least one entry besides "." and ".."; reads no further than the first.
bool hasEntries(const QByteArray& folder);
}  // namespace FolderListing
