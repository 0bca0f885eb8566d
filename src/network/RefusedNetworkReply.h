#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>

// The answer to a request that may not be sent: it fails with
// ContentAccessDenied from the event loop, as a real failure would, and
// holds no data.
class RefusedNetworkReply : public QNetworkReply {
 public:
  RefusedNetworkReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent);

  void abort() override {}
  qint64 bytesAvailable() const override { return 0; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
};
