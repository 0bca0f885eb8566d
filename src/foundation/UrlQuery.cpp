#include "foundation/UrlQuery.h"

#include <QRandomGenerator>

namespace {

// QUrlQuery encodes the delimiters "&", "=" and "#" itself, but takes "%"
// followed by two hexadecimal digits as an encoding already made, and leaves
// "+", which web servers read as a space. Encode both so that the item
// arrives exactly as given.
QString encodedQueryPart(QString part) {
  part.replace(u'%', QStringLiteral("%25"));
  part.replace(u'+', QStringLiteral("%2B"));
  return part;
}

}  // namespace

namespace UrlQuery {

void appendQueryItem(QUrlQuery& query, const QString& name, const QString& value) {
  query.addQueryItem(encodedQueryPart(name), encodedQueryPart(value));
}

void appendQueryItem(QUrl& url, const QString& name, const QString& value) {
  if (!url.isValid()) return;
  QUrlQuery query(url);
  appendQueryItem(query, name, value);
  QUrl rebuilt = url;
  rebuilt.setQuery(query);
  if (rebuilt.isValid()) url = rebuilt;
}

void addRandomZAttribute(QUrl& url) {
  appendQueryItem(url, QStringLiteral("z"), QString::number(QRandomGenerator::global()->generate()));
}

QUrl byAddingRandomZAttribute(const QUrl& url) {
  QUrl result = url;
  addRandomZAttribute(result);
  return result;
}

}  // namespace UrlQuery
