/*
 * Decides which addresses may be fetched and makes the managers that do the fetching. A fixed rule
 * on scheme, host and user information comes first, and a process-wide switch can narrow it to
 * loopback hosts. The switch and the refusal count are atomics shared by all callers.
 */
#include "network/NetworkAccessFactory.h"

#include "network/GuardedNetworkAccessManager.h"

#include <QRegularExpression>

#include <atomic>

namespace {

std::atomic<bool> loopbackOnlyMode{false};
std::atomic<int> refusals{0};

}  // namespace

QNetworkAccessManager* NetworkAccessFactory::makeManager(QObject* parent) {
  return new GuardedNetworkAccessManager(parent);
}

bool NetworkAccessFactory::isLoopbackHost(const QString& host) {
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  // QUrl gives an IPv6 host without its square brackets, so the bare form is compared.
  if (host == QLatin1String("::1")) return true;
  // The anchors keep out a host name that merely starts with "127.".
  static const QRegularExpression ipv4Loopback(QStringLiteral(R"(^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$)"));
  return ipv4Loopback.match(host).hasMatch();
}

// Neither counts a refusal nor looks at the loopback-only switch, so it also suits checking an
// address that is not about to be fetched, such as a news link.
bool NetworkAccessFactory::isAllowedAddress(const QUrl& address) {
  if (!address.isValid() || address.isRelative() || address.host().isEmpty()) return false;
  if (!address.userInfo().isEmpty()) return false;
  const QString scheme = address.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && isLoopbackHost(address.host());
}

bool NetworkAccessFactory::admit(const QUrl& address) {
  // In loopback-only mode an https address of another host passes the first test and fails the
  // second.
  const bool allowed = isAllowedAddress(address) && (!loopbackOnly() || isLoopbackHost(address.host()));
  if (!allowed) ++refusals;
  return allowed;
}

void NetworkAccessFactory::setLoopbackOnly(bool loopbackOnly) { loopbackOnlyMode = loopbackOnly; }

bool NetworkAccessFactory::loopbackOnly() { return loopbackOnlyMode; }

int NetworkAccessFactory::refusedCount() { return refusals; }

void NetworkAccessFactory::resetRefusedCount() { refusals = 0; }
