#pragma once

#include <QNetworkAccessManager>

// A network access manager that follows no redirect and answers a request
// that NetworkAccessFactory does not admit with a reply that fails at once,
// so no connection is ever opened for it. Made by NetworkAccessFactory.
class GuardedNetworkAccessManager : public QNetworkAccessManager {
 public:
  explicit GuardedNetworkAccessManager(QObject* parent = nullptr);

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};
