/*
 * Builds a reply that has failed before anyone sees it, then announces the failure through a
 * zero-delay timer, so the caller can connect its slots first.
 */
#include "network/RefusedNetworkReply.h"

#include <QTimer>

RefusedNetworkReply::RefusedNetworkReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                                         QObject* parent)
    : QNetworkReply(parent) {
  setRequest(request);
  setUrl(request.url());
  setOperation(op);
  open(QIODevice::ReadOnly);
  setError(ContentAccessDenied, QStringLiteral("The address is not allowed."));
  QTimer::singleShot(0, this, [this] {
    setFinished(true);
    emit errorOccurred(ContentAccessDenied);
    emit finished();
  });
}
