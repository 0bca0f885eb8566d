/*
 * Runs the one catalogue window: it picks a page, puts it in the text view and tells the delegate
 * about showing and closing. pleaseShowWindow makes the window if needed, loads the page through
 * loadContent and only then places and shows it. A saved page is preferred, with the compiled-in
 * ones as fallback. A change notification reloads a visible window, and the window's own close
 * request runs through closeWindow like hideItself.
 */
#include "promo/KelvetDialogWC.h"

#include "network/HTMLDownloader.h"
#include "promo/ConfinedTextBrowser.h"
#include "promo/KelvetDialogWindow.h"
#include "uikit/WindowCentering.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const QLatin1String kWindowTitle("Tools");
const QLatin1String kEmbeddedPagesRoot(":/kelvet/");
const QLatin1String kDefaultEmbeddedPage("kelvet_Free.html");
constexpr QSize kDefaultSize(812, 471);
constexpr qint64 kDefaultMaxPageBytes = 1024 * 1024;

// The file's bytes, or none when it cannot be read or is over `maxBytes`.
std::optional<QByteArray> readCapped(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // One byte past the limit is asked for, so that a file of exactly maxBytes passes while a longer
  // one yields maxBytes + 1 bytes and is refused.
  QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes) return std::nullopt;
  return bytes;
}

QString decodedPage(const QByteArray& bytes) {
  QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
  // The page may name a charset that Qt cannot decode; it is then read as UTF-8.
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
  return decoder.decode(bytes);
}

QString embeddedPage(const QString& name) {
  // A name holding a slash could point outside the page folder, so it is replaced by the default
  // page, as an empty name is.
  const QString plainName = name.contains(QLatin1Char('/')) || name.isEmpty() ? kDefaultEmbeddedPage : name;
  std::optional<QByteArray> bytes = readCapped(kEmbeddedPagesRoot + plainName, kDefaultMaxPageBytes);
  if (!bytes) bytes = readCapped(kEmbeddedPagesRoot + kDefaultEmbeddedPage, kDefaultMaxPageBytes);
  return bytes ? decodedPage(*bytes) : QString();
}

}  // namespace

KelvetDialogWC& KelvetDialogWC::sharedController() {
  static KelvetDialogWC controller;
  return controller;
}

KelvetDialogWC::KelvetDialogWC() {
  observers_.observe(HtmlChangedNotificationName(), [this](const Notification&) {
    // A hidden window can wait, since pleaseShowWindow loads the page anew each time. The returned
    // size is dropped here, so an open window keeps its own.
    if (isShown()) loadContent();
  });
}

QString KelvetDialogWC::HtmlChangedNotificationName() { return QStringLiteral("KelvetDialogWCHtmlChanged"); }

QString KelvetDialogWC::MajorVersionUpdatedNotificationName() {
  return QStringLiteral("KelvetDialogWCMajorVersionUpdated");
}

void KelvetDialogWC::setDelegate(KelvetDialogWCDelegate* delegate) { delegate_ = delegate; }

QWidget* KelvetDialogWC::window() { return catalogueWindow(); }

KelvetDialogWindow* KelvetDialogWC::catalogueWindow() {
  // The QPointer turns null if the window is destroyed elsewhere, and the next call then makes a
  // new one.
  if (!window_) {
    window_ = new KelvetDialogWindow;
    window_->setTitle(kWindowTitle);
    window_->resize(kDefaultSize);
    window_->setCloseRequestHandler([this] { closeWindow(); });
  }
  return window_;
}

HTMLDownloader* KelvetDialogWC::downloader() { return delegate_ ? delegate_->toolsDialogWCDownloader(*this) : nullptr; }

QSize KelvetDialogWC::loadContent() {
  ConfinedTextBrowser* browser = catalogueWindow()->browser();
  const HTMLDownloader* source = downloader();
  // Without a delegate, or when it has no downloader, the default built-in page is shown at 812 ×
  // 471.
  if (!source) {
    browser->setHtml(embeddedPage(kDefaultEmbeddedPage));
    return kDefaultSize;
  }
  const HTMLDownloader::ContentData content = source->buildContentData();
  std::optional<QByteArray> saved;
  if (!content.isEmbedded()) saved = readCapped(content.htmlFilePath, source->initData().maxPageBytes);
  // A saved page that is unreadable or over the limit gives way to the embedded one, still at the
  // size from the content data.
  browser->setHtml(saved ? decodedPage(*saved) : embeddedPage(content.embeddedFileName));
  return {content.width, content.height};
}

void KelvetDialogWC::pleaseShowWindow() {
  KelvetDialogWindow* shown = catalogueWindow();
  const QSize size = loadContent();
  // Only a hidden window is resized and centred, in that order because the centred position
  // depends on the size; a visible one stays where the user put it.
  if (!shown->isVisible()) {
    shown->resize(size);
    WindowCentering::placeInTheCenterOfTheScreen(*shown);
  }
  shown->show();
  shown->raise();
  shown->activateWindow();
  if (delegate_) delegate_->toolsDialogWCWasPreseted(*this);
}

void KelvetDialogWC::closeWindow() {
  // Closing a hidden or never-made window does nothing, so the delegate gets no notice for it.
  if (!isShown()) return;
  if (delegate_) delegate_->toolsDialogWCWillClose(*this);
  window_->hide();
}

void KelvetDialogWC::hideItself() { closeWindow(); }

bool KelvetDialogWC::isShown() const { return window_ && window_->isVisible(); }
