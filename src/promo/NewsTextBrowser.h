#pragma once

#include <QTextBrowser>

// The text view of the news window. It loads nothing by itself: only images
// compiled into the program ("qrc:") answer, every other address (a remote
// image, a local file) gives nothing. A clicked link opens in the desktop's
// browser when it is an https address (or http to this machine) and is
// ignored otherwise; the view itself never follows a link.
class NewsTextBrowser : public QTextBrowser {
 public:
  explicit NewsTextBrowser(QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

  // Whether a clicked link of the news may be opened.
  static bool isOpenableLink(const QUrl& link);

 private:
  void openLink(const QUrl& link);
};
