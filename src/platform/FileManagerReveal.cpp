#include "platform/FileManagerReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>

namespace {

QStringList addressTexts(const QList<QUrl>& urls) {
  QStringList texts;
  for (const QUrl& url : urls) texts.append(url.toString(QUrl::FullyEncoded));
  return texts;
}

void call(const QString& method, const QList<QUrl>& urls, const QString& startupId,
          const FileManagerReveal::Completion& done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    if (done) done(false);
    return;
  }
  QDBusMessage message = QDBusMessage::createMethodCall(
      FileManagerReveal::kService, FileManagerReveal::kPath, FileManagerReveal::kInterface, method);
  message << addressTexts(urls) << startupId;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [done](QDBusPendingCallWatcher* finished) {
                     bool accepted = !finished->isError();
                     finished->deleteLater();
                     if (done) done(accepted);
                   });
}

}  // namespace

namespace FileManagerReveal {

void showFolders(const QList<QUrl>& folders, const QString& startupId, Completion done) {
  call(QStringLiteral("ShowFolders"), folders, startupId, done);
}

void showItems(const QList<QUrl>& items, const QString& startupId, Completion done) {
  call(QStringLiteral("ShowItems"), items, startupId, done);
}

void showItemProperties(const QList<QUrl>& items, const QString& startupId, Completion done) {
  call(QStringLiteral("ShowItemProperties"), items, startupId, done);
}

}  // namespace FileManagerReveal
