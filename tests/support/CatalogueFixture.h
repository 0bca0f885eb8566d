/*
 * Sets up what an HTMLDownloader needs and hands it over as one configuration. A test queues a
 * feed and its page on the loopback server, makes a downloader, and runs the event loop until the
 * update ends. It then compares the cached page or the stored settings with what was served. The
 * paths, keys and addresses built here have to agree with the values given in initData.
 */
#pragma once

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <memory>

#include "EventLoop.h"
#include "FreshStandardDefaults.h"
#include "LoopbackHttpServer.h"
#include "TempDir.h"
#include "network/HTMLDownloader.h"

// A catalogue downloader's world: fresh settings, a temporary folder holding
// its cache folder (and anything a test puts beside it), a loopback download
// server and a clock the test moves.
class CatalogueFixture {
 public:
  static constexpr const char* kPrefix = "PROMO_MANAGER:kelvet_pro:";
  static constexpr const char* kHtmlChanged = "TestCatalogueHtmlChanged";
  static constexpr const char* kMajorVersionUpdated = "TestCatalogueMajorVersionUpdated";

  FreshStandardDefaults defaults;
  TempDir root;
  LoopbackHttpServer server;
  QDateTime now{QDate(2024, 3, 1), QTime(12, 0), Qt::UTC};
  // Copied into the configuration by initData, so a change reaches only downloaders made
  // afterwards; settle reads it anew on each call.
  int timeoutMs = 5000;

  QString cacheFolder() const { return root.qpath() + QStringLiteral("/data/com.zelvane.trevant"); }
  // Version 3 gives "Kelvet_v3/kelvet.html" in the cache folder. The folder prefix and the file
  // name repeat those set in initData, so change them together.
  QString pagePath(int version) const {
    return cacheFolder() + QStringLiteral("/Kelvet_v%1/kelvet.html").arg(version);
  }
  QUrl feedUrl() const { return server.url(QStringLiteral("/pro-support/v3/trevant-free/tools.xml")); }
  QString pageAddress(int version) const {
    return server.url(QStringLiteral("/catalogue/page-%1.html").arg(version)).toString();
  }
  QString key(const char* name) const { return QLatin1String(kPrefix) + QLatin1String(name); }

  // The application's configuration, with this fixture's server, folder and
  // clock.
  HTMLDownloaderInitData initData() const {
    HTMLDownloaderInitData data;
    data.configureKeysWithPrefix(QLatin1String(kPrefix));
    data.setHtmlChangedNotificationName(QLatin1String(kHtmlChanged));
    data.setMajorVersionUpdatedNotificationName(QLatin1String(kMajorVersionUpdated));
    data.setEmbedded_file_name(QStringLiteral("kelvet_Free.html"));
    // Seven days: 7 * 24 * 3600 seconds.
    data.setSeconds_between_update(604800);
    data.setXml_url(feedUrl());
    data.setXml_root_tag(QStringLiteral("kelvet"));
    data.setXml_content_url_tag(QStringLiteral("url"));
    data.setFile_name_to_load(QStringLiteral("kelvet.html"));
    data.setCache_folder_path(cacheFolder());
    data.setHtml_folder_prefix(QStringLiteral("Kelvet_v"));
    data.timeoutMs = timeoutMs;
    // The clock is read through this fixture on each call, so moving `now` affects downloaders
    // already made. The fixture must therefore outlive them and stay at the same address.
    data.now = [this] { return now; };
    return data;
  }

  std::unique_ptr<HTMLDownloader> makeDownloader() const { return std::make_unique<HTMLDownloader>(initData()); }

  static QByteArray feed(const QString& version, const QString& majorVersion, const QString& width,
                         const QString& height, const QString& url, const QString& data = QString()) {
    // The address and the data are escaped, so an "&" in a query string keeps the XML well formed.
    // The version, major version and sizes go in as given. All six values are filled in by one arg
    // call, so a "%1" inside a value is not replaced in turn.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kelvet><version>%1</version>"
               "<majorVersion>%2</majorVersion><width>%3</width><height>%4</height><url>%5</url>"
               "<data>%6</data></kelvet>\n")
        .arg(version, majorVersion, width, height, url.toHtmlEscaped(), data.toHtmlEscaped())
        .toUtf8();
  }
  QByteArray feed(int version, int majorVersion, int width = 900, int height = 600) const {
    return feed(QString::number(version), QString::number(majorVersion), QString::number(width),
                QString::number(height), pageAddress(version), QStringLiteral("extra"));
  }

  static LoopbackHttpServer::Answer answer(const QByteArray& body, int status = 200) {
    LoopbackHttpServer::Answer result;
    result.status = status;
    result.body = body;
    return result;
  }
  // The feed of `version` and, after it, its page.
  void serve(int version, int majorVersion, const QByteArray& page) {
    server.enqueueAnswer(answer(feed(version, majorVersion)));
    server.enqueueAnswer(answer(page));
  }

  // Runs the event loop until the downloader attempted an update at the
  // current time and finished it.
  bool settle(const HTMLDownloader& downloader) const {
    const qint64 attempt = now.toSecsSinceEpoch();
    // Both conditions are needed: before the attempt starts the downloader is idle too, and the
    // recorded time alone does not show that the work has ended. At the initial clock the awaited
    // value is 1709294400. A second call without moving the clock can return at once, since that
    // time is already stored.
    return processEventsUntil(
        [&] {
          return UserDefaults::standard()->value(key("lastUpdateCheck")).toLongLong() == attempt &&
                 !downloader.isUpdating();
        },
        timeoutMs + 5000);
  }

  // A file that cannot be opened reads as empty, just like an empty one.
  static QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};
