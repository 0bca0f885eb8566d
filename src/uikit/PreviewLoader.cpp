#include "uikit/PreviewLoader.h"

#include <QPointer>

namespace {

// The pool and the event loop hand work over behind futexes inside Qt, which
// a thread checker cannot see. Taking this mutex on both sides of every
// handover shows it the order Qt guarantees. It is reached without reading
// the handed-over work, and, uncontended, costs nothing beside a file read.
std::mutex handOver;

}  // namespace

PreviewLoader::PreviewLoader(IconForFile iconForFile) : iconForFile_(std::move(iconForFile)) {
  queue_.setMaxThreadCount(kMaxConcurrentOperations);
}

PreviewLoader::~PreviewLoader() {
  queue_.clear();
  waitForPool();
}

void PreviewLoader::waitForDone() { waitForPool(); }

void PreviewLoader::waitForPool() {
  queue_.waitForDone();
  // What the finished work wrote is now the caller's to read.
  std::lock_guard received(handOver);
}

void PreviewLoader::run(std::function<void()> work) {
  std::lock_guard posting(handOver);
  queue_.start([work = std::move(work)] {
    { std::lock_guard received(handOver); }
    work();
    std::lock_guard finished(handOver);
  });
}

void PreviewLoader::deliver(std::function<void()> work) {
  std::lock_guard posting(handOver);
  QMetaObject::invokeMethod(
      &mainContext_,
      [work = std::move(work)] {
        { std::lock_guard received(handOver); }
        work();
      },
      Qt::QueuedConnection);
}

std::optional<QImage> PreviewLoader::cachedImage(const QUrl& url) const {
  std::lock_guard lock(sync_);
  const auto found = cache_.constFind(url);
  if (found == cache_.constEnd()) return std::nullopt;
  return *found;
}

qsizetype PreviewLoader::cacheCount() const {
  std::lock_guard lock(sync_);
  return cache_.size();
}

void PreviewLoader::store(const QUrl& url, const QImage& image) {
  std::lock_guard lock(sync_);
  // Emptied as a whole: bounded memory without bookkeeping.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_.insert(url, image);
}

void PreviewLoader::loadImage(const QUrl& url, Completion completion) {
  if (std::optional<QImage> cached = cachedImage(url)) {
    completion({QIcon(), *cached});
    return;
  }
  completion({iconForFile_ ? iconForFile_(url.toLocalFile()) : QIcon(), QImage()});
  run([this, url, completion = std::move(completion)] {
    const std::optional<QImage> image =
        QuickLook::thumbnailOfFileAtUrl(url, QSize(kThumbnailPixels, kThumbnailPixels));
    if (image && !image->isNull()) store(url, *image);
    completion({QIcon(), image.value_or(QImage())});
  });
}

bool PreviewLoader::isLatest(const QObject* receiver, quint64 ticket) const {
  std::lock_guard lock(sync_);
  return latest_.value(receiver) == ticket;
}

void PreviewLoader::loadLatestPreview(QObject* receiver, const QUrl& url, const QSize& pixelSize,
                                      std::function<void(const QuickLook::Preview&)> done) {
  quint64 ticket;
  {
    std::lock_guard lock(sync_);
    ticket = ++latest_[receiver];
  }
  // Made and read on the main thread only.
  QPointer<QObject> guard(receiver);
  run([this, receiver, ticket, url, pixelSize, guard, done = std::move(done)] {
    if (!isLatest(receiver, ticket)) return;
    QuickLook::Preview preview = QuickLook::previewOfFileAtUrl(url, pixelSize);
    deliver([this, receiver, ticket, guard, done, preview = std::move(preview)] {
      if (guard && isLatest(receiver, ticket)) done(preview);
    });
  });
}
