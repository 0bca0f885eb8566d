#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>

// Query items of web addresses.
namespace UrlQuery {
// Adds `name`=`value` after the existing items; an item of the same name is
// kept, not replaced. Name and value arrive as given: delimiters, "%" and "+"
// inside them are encoded.
void appendQueryItem(QUrlQuery& query, const QString& name, const QString& value);
// The same on a whole address; an invalid address stays unchanged.
void appendQueryItem(QUrl& url, const QString& name, const QString& value);
// Appends "z" with a random unsigned 32-bit number, so that no cache can
// answer a request of the address.
void addRandomZAttribute(QUrl& url);
QUrl byAddingRandomZAttribute(const QUrl& url);
}  // namespace UrlQuery
