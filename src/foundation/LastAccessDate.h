#pragma once

#include <QDateTime>
#include <QUrl>
#include <optional>

// Dates of local files and cache-proof web addresses. Every date is none for
// an address that is not a file address or an item that cannot be examined.
namespace LastAccessDate {
// When the item's attributes last changed.
std::optional<QDateTime> filesLastAccessDate(const QUrl& url);
// When the item was created, where the file system records it.
std::optional<QDateTime> filesContentCreatedDate(const QUrl& url);
// When the item was last opened. Linux keeps no index of opened items, so
// this is the date its attributes last changed.
std::optional<QDateTime> fileLastOpenedDate(const QUrl& url);
// The address with the query item "z" set to a random number appended.
QUrl URLByAddingRandomZAttribute(const QUrl& url);
}  // namespace LastAccessDate
