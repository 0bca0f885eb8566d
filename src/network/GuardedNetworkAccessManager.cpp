#include "network/GuardedNetworkAccessManager.h"

#include "network/NetworkAccessFactory.h"
#include "network/RefusedNetworkReply.h"

#include <QNetworkRequest>

GuardedNetworkAccessManager::GuardedNetworkAccessManager(QObject* parent) : QNetworkAccessManager(parent) {
  setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  // No address learnt from an earlier answer may turn a request into another.
  setStrictTransportSecurityEnabled(false);
}

QNetworkReply* GuardedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                          QIODevice* outgoingData) {
  if (!NetworkAccessFactory::admit(request.url())) return new RefusedNetworkReply(op, request, this);
  // A caller cannot ask for redirects to be followed either.
  QNetworkRequest guarded(request);
  guarded.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  return QNetworkAccessManager::createRequest(op, guarded, outgoingData);
}
