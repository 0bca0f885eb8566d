#pragma once

#include "FreshStandardDefaults.h"
#include "LoopbackHttpServer.h"
#include "TempDir.h"
#include "network/EventServiceClient.h"
#include "network/EventServiceSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// What a test of the event-service upload path needs: a loopback server as
// the configured upload address (path "/upload"), a well-formed API key in
// the settings, and a temporary data folder for the clients. Every client
// still alive is stopped at the end, so none reaches into the next test.
struct EventServiceFixture {
  static constexpr const char* kApiKey = "0123456789abcdef0123456789abcdef";

  EventServiceFixture() {
    defaults.set(EventServiceSettings::kUploadUrlKey, server.url(QStringLiteral("/upload")).toString());
    defaults.set(EventServiceSettings::kApiKeyKey, QString::fromLatin1(kApiKey));
    const QString folder = dataFolder();
    EventServiceClient::setDataDirectoryProvider([folder](const QString&) { return folder; });
  }
  ~EventServiceFixture() {
    EventServiceClient::stopEveryInstance();
    EventServiceClient::setDataDirectoryProvider(nullptr);
  }
  EventServiceFixture(const EventServiceFixture&) = delete;
  EventServiceFixture& operator=(const EventServiceFixture&) = delete;

  QString dataFolder() const { return root.qpath() + QStringLiteral("/eventservice"); }

  // The body of the `index`th request as a JSON object.
  QJsonObject body(qsizetype index) const { return QJsonDocument::fromJson(server.requests().at(index).body).object(); }
  // The events of the `index`th request.
  QJsonArray events(qsizetype index) const { return body(index).value(QStringLiteral("events")).toArray(); }

  LoopbackHttpServer server;
  FreshStandardDefaults defaults;
  TempDir root;
};
