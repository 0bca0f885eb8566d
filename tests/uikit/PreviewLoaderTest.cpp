/*
 * Checks how PreviewLoader answers requests for previews: an icon at once and a thumbnail later, a
 * cached thumbnail alone, or only the latest of a view's requests. The tests write real PNG files
 * into a temporary directory, ask the loader, and block in waitForDone before they judge the
 * collected results. Answers gathers what loadImage delivers, partly from a pool thread, so a
 * mutex guards its lists. What loadLatestPreview delivers is judged only after the event loop has
 * run too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QThread>
#include <mutex>
#include <vector>

#include "EventLoop.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "uikit/PreviewLoader.h"

namespace {

QString writeImage(const TempDir& dir, const std::string& name, QSize size = {40, 30}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QString path = QString::fromStdString(dir.file(name));
  image.save(path, "PNG");
  return path;
}

// Every answer a request got, in order, from whichever thread, and whether
// it came on the thread that asked.
struct Answers {
  std::mutex mutex;
  std::vector<PreviewLoader::Picture> pictures;
  std::vector<bool> onAskingThread;
  // The callback holds a bare pointer to this object, so an Answers must stay alive until
  // waitForDone has returned. The asking thread is noted when the callback is made, not when it
  // runs.
  PreviewLoader::Completion completion() {
    const QThread* asking = QThread::currentThread();
    return [this, asking](const PreviewLoader::Picture& picture) {
      // Both lists grow under one lock, so the same index in each describes the same answer.
      std::lock_guard lock(mutex);
      pictures.push_back(picture);
      onAskingThread.push_back(QThread::currentThread() == asking);
    };
  }
  // What has come so far; the pool may still be answering.
  std::vector<PreviewLoader::Picture> soFar() {
    std::lock_guard lock(mutex);
    return pictures;
  }
};

// Copies of a QIcon share its cacheKey, which lets a test tell that the very icon handed to the
// loader came back.
QIcon markerIcon() {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::green);
  return QIcon(QPixmap::fromImage(image));
}

TEST(PreviewLoader, AMissAnswersTheIconAtOnceThenTheThumbnailAndAHitOnlyTheCachedOne) {
  TempDir dir;
  const QUrl url = QUrl::fromLocalFile(writeImage(dir, "big.png", {900, 600}));
  const QIcon icon = markerIcon();
  PreviewLoader loader([&](const QString&) { return icon; });

  Answers miss;
  loader.loadImage(url, miss.completion());
  // The thumbnail may already have come from the pool as well.
  const std::vector<PreviewLoader::Picture> first = miss.soFar();
  ASSERT_GE(first.size(), 1u) << "the first answer comes before loadImage returns";
  EXPECT_EQ(first[0].icon.cacheKey(), icon.cacheKey());
  loader.waitForDone();
  // The pool is idle after waitForDone, so the lists are read without the lock from here on.
  ASSERT_EQ(miss.pictures.size(), 2u);
  EXPECT_EQ(miss.onAskingThread, (std::vector<bool>{true, false})) << "the icon at once, the thumbnail from the pool";
  const QImage thumbnail = miss.pictures[1].thumbnail;
  // The longer side decides the scale: 300 / 900 is a third, and a third of 900 by 600 is 300 by
  // 200.
  EXPECT_EQ(thumbnail.size(), QSize(300, 200)) << "scaled to fit 300 by 300 pixels";
  EXPECT_EQ(loader.cachedImage(url)->size(), thumbnail.size());

  Answers hit;
  loader.loadImage(url, hit.completion());
  loader.waitForDone();
  ASSERT_EQ(hit.pictures.size(), 1u);
  EXPECT_TRUE(hit.pictures[0].icon.isNull());
  EXPECT_EQ(hit.pictures[0].thumbnail, thumbnail);
}

TEST(PreviewLoader, OnlyImagesGetThumbnailsAndAVanishedFileGetsTheNoFileImage) {
  TempDir dir;
  dir.writeFile("notes.txt", 100);
  PreviewLoader loader;
  struct Case {
    QString path;
    bool thumbnail;
  };
  // No file is ever written as gone.png, yet it expects a thumbnail: the no-file image is
  // delivered in its place and is cached as well.
  const Case cases[] = {
      {QString::fromStdString(dir.file("notes.txt")), false},
      {QString::fromStdString(dir.file("gone.png")), true},
      {writeImage(dir, "small.png"), true},
  };
  for (const Case& c : cases) {
    Answers answers;
    loader.loadImage(QUrl::fromLocalFile(c.path), answers.completion());
    loader.waitForDone();
    // The second answer comes even when there is no thumbnail; its image is null then.
    ASSERT_EQ(answers.pictures.size(), 2u) << c.path.toStdString();
    EXPECT_EQ(!answers.pictures[1].thumbnail.isNull(), c.thumbnail) << c.path.toStdString();
    EXPECT_EQ(loader.cachedImage(QUrl::fromLocalFile(c.path)).has_value(), c.thumbnail) << c.path.toStdString();
  }
  // A file without a thumbnail is tried again next time.
  Answers again;
  loader.loadImage(QUrl::fromLocalFile(cases[0].path), again.completion());
  loader.waitForDone();
  EXPECT_EQ(again.pictures.size(), 2u);
}

TEST(PreviewLoader, AnUnreadableImageGetsNoThumbnailAndIsNotTakenForVanished) {
  TempDir dir;
  chmod(dir.path().c_str(), 0755);
  const QString path = writeImage(dir, "locked.png");
  // Root ignores a mode of 0 but runs the check below without its privileges, so 0600 is enough to
  // shut that reader out. An ordinary user owns the file and has to lose the owner's bits too.
  chmod(dir.file("locked.png").c_str(), getuid() == 0 ? 0600 : 0);
  const std::string outcome = runUnprivileged([&]() -> std::string {
    const std::optional<QImage> image = QuickLook::thumbnailOfFileAtUrl(QUrl::fromLocalFile(path), {300, 300});
    return image ? "got an image" : "";
  });
  EXPECT_EQ(outcome, "");
}

TEST(PreviewLoader, The52ndDifferentThumbnailEmptiesTheCacheWhichThenHoldsIt) {
  TempDir dir;
  PreviewLoader loader;
  std::vector<QUrl> urls;
  for (int i = 0; i < 52; ++i) {
    urls.push_back(QUrl::fromLocalFile(writeImage(dir, "p" + std::to_string(i) + ".png", {8, 8})));
  }
  Answers answers;
  for (int i = 0; i < 51; ++i) loader.loadImage(urls[static_cast<size_t>(i)], answers.completion());
  // Without this wait the 52nd thumbnail could be stored before some of the first 51, and the
  // final count would depend on timing.
  loader.waitForDone();
  EXPECT_EQ(loader.cacheCount(), 51);
  loader.loadImage(urls[51], answers.completion());
  loader.waitForDone();
  // The count falls from 51 to 1 because the cache is emptied before the new thumbnail is stored.
  EXPECT_EQ(loader.cacheCount(), 1);
  EXPECT_TRUE(loader.cachedImage(urls[51]).has_value());
}

TEST(PreviewLoader, OfAViewsRequestsOnlyTheLatestIsDelivered) {
  TempDir dir;
  std::vector<QUrl> urls;
  for (int i = 0; i < 12; ++i) {
    urls.push_back(QUrl::fromLocalFile(writeImage(dir, "l" + std::to_string(i) + ".png", {600, 400})));
  }
  PreviewLoader loader;
  QObject view;
  QObject other;
  std::vector<int> delivered;
  int otherDelivered = 0;
  for (int i = 0; i < 12; ++i) {
    loader.loadLatestPreview(&view, urls[static_cast<size_t>(i)], {200, 200},
                             [&, i](const QuickLook::Preview& preview) {
                               EXPECT_FALSE(preview.image.isNull());
                               delivered.push_back(i);
                             });
  }
  loader.loadLatestPreview(&other, urls[0], {200, 200}, [&](const QuickLook::Preview&) { ++otherDelivered; });
  loader.waitForDone();
  // waitForDone ends only the work in the pool; the previews are handed over by the event loop,
  // which has to run before the counts mean anything.
  processEventsFor(20);
  EXPECT_EQ(delivered, std::vector<int>{11});
  EXPECT_EQ(otherDelivered, 1) << "another view's request is its own latest";

  // A view gone before its answer arrives gets nothing.
  auto* gone = new QObject;
  bool called = false;
  loader.loadLatestPreview(gone, urls[1], {200, 200}, [&](const QuickLook::Preview&) { called = true; });
  loader.waitForDone();
  // The view dies between the end of the work and the delivery, the moment at which an answer is
  // ready but has nobody left to take it.
  delete gone;
  processEventsFor(20);
  EXPECT_FALSE(called);
}

}  // namespace
