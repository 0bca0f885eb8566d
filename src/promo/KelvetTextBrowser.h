#pragma once

#include <QTextBrowser>

// The catalogue's page view. It shows the page with the text view's own
// limited rich text (no scripts exist there) and reaches nothing outside the
// program: resources come only from those compiled in, a link never
// navigates the view, and only an https address (or http to this machine)
// opens, in the browser.
class KelvetTextBrowser : public QTextBrowser {
 public:
  explicit KelvetTextBrowser(QWidget* parent = nullptr);

  // Compiled-in ("qrc:") resources only; no bytes for any other address.
  QVariant loadResource(int type, const QUrl& name) override;
  // Whether a clicked link may be handed to the browser.
  static bool isOpenableLink(const QUrl& link);

 protected:
  // Escape belongs to the window, which closes on it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void openLink(const QUrl& link);
};
