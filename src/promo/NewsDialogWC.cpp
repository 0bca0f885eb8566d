#include "promo/NewsDialogWC.h"

#include "appstyle/PopupContentWindow.h"
#include "promo/ConfinedTextBrowser.h"
#include "uikit/WindowCentering.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const QSize kWindowSize(520, 420);
// The titles of the items stand out from their texts.
const char* const kNewsStyleSheet = "h3 { font-size: 15px; margin: 0 0 6px 0; }";

QString paragraphsOf(const QString& text) {
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return html;
}

// The feed as simple HTML: every text of the feed escaped, every link an
// https address the feed reader already checked.
QString htmlOf(const std::optional<NewsFeed>& feed) {
  if (!feed || feed->items.isEmpty()) return QStringLiteral("<p>There is no news yet.</p>");
  QString html;
  for (const NewsItem& item : feed->items) {
    html += QStringLiteral("<h3>%1</h3>").arg(item.title.toHtmlEscaped());
    if (!item.text.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(paragraphsOf(item.text));
    if (item.link) {
      const QString address = QString::fromLatin1(item.link->toEncoded()).toHtmlEscaped();
      html += QStringLiteral("<p><a href=\"%1\">Learn more</a></p>").arg(address);
    }
  }
  return html;
}

// Moves `window` so that its top left corner is at `point`, as far as the
// screen there lets it.
void placeNear(QWidget& window, QPoint point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  QRect frame = window.frameGeometry();
  frame.moveTopLeft(point);
  if (screen) {
    const QRect area = screen->availableGeometry();
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
  }
  window.move(frame.topLeft());
}

}  // namespace

NewsDialogWC& NewsDialogWC::sharedController() {
  static NewsDialogWC controller;
  return controller;
}

QWidget* NewsDialogWC::window() {
  if (!window_) window_ = makeWindow();
  return window_;
}

QWidget* NewsDialogWC::makeWindow() {
  // Escape and the close button hide it.
  auto* window = new PopupContentWindow(kWindowSize);
  window->setTitle(QStringLiteral("News"));
  auto* browser = new ConfinedTextBrowser;
  PopupContentWindow::styleTextView(*browser, QString::fromLatin1(kNewsStyleSheet));
  window->setBody(browser);
  return window;
}

void NewsDialogWC::showFeed(const std::optional<NewsFeed>& feed, std::optional<QPoint> anchor) {
  QWidget* shown = window();
  auto* browser = shown->findChild<ConfinedTextBrowser*>();
  browser->setHtml(htmlOf(feed));
  if (anchor) {
    placeNear(*shown, *anchor);
  } else if (!shown->isVisible()) {
    WindowCentering::placeInTheCenterOfTheScreen(*shown);
  }
  shown->show();
  shown->raise();
  shown->activateWindow();
}

void NewsDialogWC::hideItself() {
  if (window_) window_->hide();
}

bool NewsDialogWC::isShown() const { return window_ && window_->isVisible(); }
