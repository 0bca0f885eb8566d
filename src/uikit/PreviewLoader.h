#pragma once

#include "uikit/QuickLook.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <mutex>
#include <optional>

// Pictures of files for a preview panel, made on a pool of its own so the
// panel never waits for a file to be read.
//
// loadImage() answers at once with a cached thumbnail or, failing that, the
// file's icon, and on a miss a second time from a pool thread with the
// thumbnail (or nothing: only image files get one). Thumbnails are kept per
// address until the cache reaches its limit, when it is emptied as a whole.
//
// loadLatestPreview() decodes a full preview for one view; of a view's
// requests only the latest is delivered, on the main thread.
class PreviewLoader {
 public:
  static constexpr int kMaxConcurrentOperations = 5;
  // The cache is emptied before a store when it holds this many entries.
  static constexpr int kCacheLimit = 51;
  // Thumbnails are 150 by 150 points, made at two pixels per point.
  static constexpr int kThumbnailPixels = 300;

  // What a request answers: the icon (first answer of a miss only) or a
  // thumbnail; both null when no thumbnail could be made.
  struct Picture {
    QIcon icon;
    QImage thumbnail;
  };
  using Completion = std::function<void(const Picture& picture)>;
  using IconForFile = std::function<QIcon(const QString& path)>;

  // `iconForFile` gives the first answer of a miss (main thread); without
  // one it is a null icon.
  explicit PreviewLoader(IconForFile iconForFile = {});
  ~PreviewLoader();
  PreviewLoader(const PreviewLoader&) = delete;
  PreviewLoader& operator=(const PreviewLoader&) = delete;

  void loadImage(const QUrl& url, Completion completion);

  // Decodes the preview of `url` at `pixelSize` on the pool and hands it to
  // `done` on the main thread, unless `receiver` is gone or has asked again
  // since. A request that is already stale when its turn comes is skipped.
  void loadLatestPreview(QObject* receiver, const QUrl& url, const QSize& pixelSize,
                         std::function<void(const QuickLook::Preview&)> done);

  // Other slow reads of the same panel, run on the same pool.
  void start(std::function<void()> work) { run(std::move(work)); }

  std::optional<QImage> cachedImage(const QUrl& url) const;
  qsizetype cacheCount() const;
  // Waits until the pool has nothing left to do (tests, shutdown).
  void waitForDone();

 private:
  void store(const QUrl& url, const QImage& image);
  bool isLatest(const QObject* receiver, quint64 ticket) const;
  // Hand work to the pool and results back to the main thread.
  void run(std::function<void()> work);
  void deliver(std::function<void()> work);
  void waitForPool();

  IconForFile iconForFile_;
  mutable std::mutex sync_;
  QHash<QUrl, QImage> cache_;
  QHash<const QObject*, quint64> latest_;
  // Delivers on the main thread; gone with the loader, and with it what
  // was still queued.
  QObject mainContext_;
  QThreadPool queue_;
};
