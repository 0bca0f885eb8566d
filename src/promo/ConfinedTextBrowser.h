#pragma once

#include <QImage>
#include <QTextBrowser>

// The text view of the news and catalogue windows. It shows a page with the
// text view's own limited rich text (no scripts exist there) and reaches
// nothing outside the program: resources come only from those compiled in,
// a link never navigates the view, and only an https address (or http to
// this machine) opens, in the browser.
class ConfinedTextBrowser : public QTextBrowser {
 public:
  explicit ConfinedTextBrowser(QWidget* parent = nullptr);

  // Compiled-in ("qrc:") resources only; no bytes for any other address,
  // and for an image the transparent pixel of refusedImage.
  QVariant loadResource(int type, const QUrl& name) override;
  static QImage refusedImage();
  // Whether a clicked link may be handed to the browser.
  static bool isOpenableLink(const QUrl& link);

 protected:
  // Escape belongs to the window, which closes on it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void openLink(const QUrl& link);
};
