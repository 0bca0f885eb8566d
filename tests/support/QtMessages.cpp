/*
 * Routes Qt's messages into the caller's local list through a per-thread pointer.
 */
#include "QtMessages.h"

#include <QtGlobal>

namespace {

thread_local QStringList* captured = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
  // Other threads have a null pointer here, so their messages are dropped.
  if (captured) captured->append(message);
}

}  // namespace

QStringList qtMessagesDuring(const std::function<void()>& run) {
  QStringList messages;
  captured = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(capture);
  run();
  qInstallMessageHandler(previous);
  captured = nullptr;
  return messages;
}
