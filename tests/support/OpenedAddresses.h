#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses of one scheme that the desktop is asked to open, in
// place of the desktop, while it exists.
class OpenedAddresses : public QObject {
  Q_OBJECT
 public:
  explicit OpenedAddresses(QString scheme) : scheme_(std::move(scheme)) {
    QDesktopServices::setUrlHandler(scheme_, this, "open");
  }
  ~OpenedAddresses() override { QDesktopServices::unsetUrlHandler(scheme_); }
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }

 private:
  QString scheme_;
};
