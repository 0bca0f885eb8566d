#include "platform/NewsFeed.h"

// Stand-in until the news feed reader lands: refuses every document.
std::optional<NewsFeed> NewsFeed::parse(const QByteArray&, QString* error) {
  if (error) *error = QStringLiteral("not read yet");
  return std::nullopt;
}

qint64 NewsFeed::newestId() const {
  qint64 newest = 0;
  for (const NewsItem& item : items) newest = std::max(newest, item.id);
  return newest;
}
