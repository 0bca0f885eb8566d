#pragma once

#include "network/HTMLDownloaderInitData.h"
#include "network/HTMLDownloaderValues.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// One catalogue feed read from the download server: the values it gives and
// the page's address. Reading refuses anything it cannot trust whole: a
// document that is not well formed, any document type declaration, a root
// other than the configured one, an integer that is not plain decimal or is
// out of its range, custom data over its cap, or a page address that is not
// an allowed absolute address on the feed's own origin or that climbs with
// "..".
class HTMLDownloaderFeed {
 public:
  HTMLDownloaderValues values;
  QUrl pageUrl;

  // The feed in `body`, fetched from `feedUrl`; none and the reason (without
  // any address) in `error` when it is refused.
  static std::optional<HTMLDownloaderFeed> read(const QByteArray& body, const HTMLDownloaderInitData& data,
                                                const QUrl& feedUrl, QString& error);

  // A plain decimal integer within [minimum, maximum]: digits only, no sign,
  // blank or exponent.
  static std::optional<int> decimalInRange(const QString& text, int minimum, int maximum);
  // Whether `raw` (the address as the feed wrote it) may be fetched for a
  // feed read from `feedUrl`.
  static bool isAcceptablePageAddress(const QString& raw, const QUrl& feedUrl);
};
