#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include <QDateTime>

// How an HTMLDownloader fetches and keeps one catalogue page: the feed that
// describes the page, the tags it reads from it with their accepted ranges
// and built-in values, where the page is kept and how often the feed is
// asked. Every value has a setter, so an owner configures it field by field.
class HTMLDownloaderInitData {
 public:
  // One integer of the feed: its built-in value, its tag and the closed range
  // of values accepted from the feed.
  struct IntegerField {
    int embedded = 0;
    QString xmlTag;
    int minimum = 0;
    int maximum = 0;
  };

  // The downloader's own settings keys all begin with `prefix`.
  void configureKeysWithPrefix(const QString& prefix) { keyPrefix_ = prefix; }
  const QString& keyPrefix() const { return keyPrefix_; }

  void setHtmlChangedNotificationName(const QString& name) { htmlChangedNotificationName_ = name; }
  void setMajorVersionUpdatedNotificationName(const QString& name) { majorVersionUpdatedNotificationName_ = name; }
  const QString& htmlChangedNotificationName() const { return htmlChangedNotificationName_; }
  const QString& majorVersionUpdatedNotificationName() const { return majorVersionUpdatedNotificationName_; }

  IntegerField version{0, QStringLiteral("version"), 0, 1000000};
  IntegerField majorVersion{0, QStringLiteral("majorVersion"), 0, 1000000};
  IntegerField width{812, QStringLiteral("width"), 400, 2000};
  IntegerField height{471, QStringLiteral("height"), 300, 1500};
  QString customDataTag = QStringLiteral("data");
  qint64 maxCustomDataBytes = 4 * 1024;

  // The page compiled into the program, shown while no page was fetched.
  void setEmbedded_file_name(const QString& name) { embeddedFileName_ = name; }
  const QString& embedded_file_name() const { return embeddedFileName_; }
  void setSeconds_between_update(qint64 seconds) { secondsBetweenUpdate_ = seconds; }
  qint64 seconds_between_update() const { return secondsBetweenUpdate_; }
  // The feed; none means nothing is ever fetched.
  void setXml_url(const std::optional<QUrl>& url) { xmlUrl_ = url; }
  const std::optional<QUrl>& xml_url() const { return xmlUrl_; }
  void setXml_root_tag(const QString& tag) { xmlRootTag_ = tag; }
  const QString& xml_root_tag() const { return xmlRootTag_; }
  // The tag holding the page's address: absolute, on the feed's own origin.
  void setXml_content_url_tag(const QString& tag) { xmlContentUrlTag_ = tag; }
  const QString& xml_content_url_tag() const { return xmlContentUrlTag_; }
  // The name the page is saved under, inside its version's folder.
  void setFile_name_to_load(const QString& name) { fileNameToLoad_ = name; }
  const QString& file_name_to_load() const { return fileNameToLoad_; }
  // The folder that holds the versions' folders; none keeps nothing.
  void setCache_folder_path(const std::optional<QString>& path) { cacheFolderPath_ = path; }
  const std::optional<QString>& cache_folder_path() const { return cacheFolderPath_; }
  // A version's folder is this prefix followed by the version number.
  void setHtml_folder_prefix(const QString& prefix) { htmlFolderPrefix_ = prefix; }
  const QString& html_folder_prefix() const { return htmlFolderPrefix_; }

  qint64 maxFeedBytes = 64 * 1024;
  qint64 maxPageBytes = 1024 * 1024;
  int timeoutMs = 15000;
  // The clock that decides whether a period has passed; tests set their own.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

 private:
  QString keyPrefix_;
  QString htmlChangedNotificationName_;
  QString majorVersionUpdatedNotificationName_;
  QString embeddedFileName_;
  qint64 secondsBetweenUpdate_ = 604800;
  std::optional<QUrl> xmlUrl_;
  QString xmlRootTag_;
  QString xmlContentUrlTag_;
  QString fileNameToLoad_;
  std::optional<QString> cacheFolderPath_;
  QString htmlFolderPrefix_;
};
