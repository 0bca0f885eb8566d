#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

// What stands for a stored grant to a place. Linux has no per-application
// grants to keep, so the stored value is simply the place's path (as text),
// resolving it gives that path back, and entering or leaving its scope does
// nothing: whoever resolves one probes the path again. A path that is not
// UTF-8 cannot be kept as text and makes no value.
namespace SecurityScopedBookmark {
// The value to store for `path`; none when it cannot be made.
std::optional<QVariant> bookmarkData(const QByteArray& path);
// The path a stored value stands for; none for anything that is not a
// non-empty text.
std::optional<QByteArray> resolve(const QVariant& data);
// Enters the place's scope (nothing to do here).
void startAccessingSecurityScopedResource(const QByteArray& path);
// The settings key a path's value is stored under: the path itself, exactly
// as given; none for a path that is not UTF-8.
std::optional<QString> keyForPath(const QByteArray& path);
}  // namespace SecurityScopedBookmark
