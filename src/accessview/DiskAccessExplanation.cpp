/*
 * Builds and shows one explanation window whose text depends on what the user may read.
 * showWindow() probes full disk access, text() picks the sentences, explanationHtml() turns them
 * into markup, and the text view displays it. The window is made on first use and then reused; as
 * these are widgets, the calls belong on the main thread.
 */
#include "accessview/DiskAccessExplanation.h"

#include "access/SecurityAndPrivacyAccessManager.h"
#include "accessview/DiskAccessExplanationLocalizable.h"
#include "appstyle/PopupContentWindow.h"
#include "desktop/UserDatabase.h"
#include "foundation/ProductIdentity.h"
#include "uikit/UneditableTextView.h"
#include "uikit/WindowCentering.h"

namespace {

constexpr QSize kExplanationWindowSize(520, 330);
// The paragraphs a little apart, the two ways to read the folders as a list.
const char* const kExplanationStyleSheet = "p { margin: 0 0 12px 0; } li { margin: 0 0 8px 0; }";

QString explanationHtml(const DiskAccessExplanation::Text& text) {
  QString html;
  // Escaped because the names inside are plain text: an angle bracket in one must appear as typed,
  // not open a tag.
  for (const QString& paragraph : text.paragraphs) html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
  if (text.ways.isEmpty()) return html;
  html += QStringLiteral("<ul>");
  for (const QString& way : text.ways) html += QStringLiteral("<li>%1</li>").arg(way.toHtmlEscaped());
  return html + QStringLiteral("</ul>");
}

}  // namespace

DiskAccessExplanation& DiskAccessExplanation::shared() {
  static DiskAccessExplanation explanation;
  return explanation;
}

PopupContentWindow* DiskAccessExplanation::window() {
  // The guarded pointer turns null if the window is destroyed, so the next call builds a new one.
  if (!window_) {
    window_ = new PopupContentWindow(kExplanationWindowSize);
    window_->setTitle(DiskAccessExplanationLocalizable::windowTitle());
    auto* view = new UneditableTextView;
    PopupContentWindow::styleTextView(*view, QString::fromLatin1(kExplanationStyleSheet));
    // A long translation scrolls instead of being cut off.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textView_ = view;
    window_->setBody(view);
  }
  return window_;
}

QTextBrowser* DiskAccessExplanation::textView() {
  // Called for its side effect: it sets textView_, which is null until the window has been made.
  window();
  return textView_;
}

DiskAccessExplanation::Text DiskAccessExplanation::text(const QString& appName, const QString& userName,
                                                        bool readsEverything) {
  using Texts = DiskAccessExplanationLocalizable;
  if (readsEverything) return {{Texts::readsEverything(appName, userName)}, {}};
  return {{Texts::readsAsUser(appName, userName), Texts::othersStayUnread(), Texts::howToReadThem()},
          {Texts::startAsAdministrator(appName), Texts::askForGroupAccess()}};
}

void DiskAccessExplanation::showWindow() {
  PopupContentWindow* shown = window();
  const bool readsEverything =
      SecurityAndPrivacyAccessManager::isPermissionGranted(SecuryAndPrivacyPermissionType::fullDisk);
  // Filled anew on each showing, since access may have changed while the window existed.
  textView()->setHtml(explanationHtml(text(ProductIdentity::appName(), UserDatabase::userName(), readsEverything)));
  // A window already on screen keeps the place the user moved it to.
  if (!shown->isVisible()) WindowCentering::placeInTheCenterOfTheScreen(*shown);
  shown->show();
  shown->raise();
  shown->activateWindow();
}

void DiskAccessExplanation::hideItself() {
  if (window_) window_->hide();
}

bool DiskAccessExplanation::isShown() const { return window_ && window_->isVisible(); }
