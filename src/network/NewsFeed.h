#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The news feed of the download server:
//   <news autoshowType="N"><item id="N"><title/><text/><link/></item>…</news>
// at most 50 items, ids positive integers, a title of up to 200 and a text
// of up to 4000 characters of plain text, links https (or http to a loopback
// host). A document with a DTD, or with any value outside these bounds, is
// refused whole.
struct NewsItem {
  qint64 id = 0;
  QString title;
  QString text;
  // None when the item has no link.
  std::optional<QUrl> link;

  bool operator==(const NewsItem&) const = default;
};

struct NewsFeed {
  int autoshowType = 0;
  QList<NewsItem> items;

  static constexpr int kMaxItems = 50;
  static constexpr int kMaxTitleLength = 200;
  static constexpr int kMaxTextLength = 4000;

  // The feed in `document`, or none (with the reason in `error`) when it is
  // not a valid feed.
  static std::optional<NewsFeed> parse(const QByteArray& document, QString* error = nullptr);
  // The highest id, or 0 without items.
  qint64 newestId() const;

  bool operator==(const NewsFeed&) const = default;
};
