/*
 * Sends waiting DeferredDelete events for all receivers, if an application object exists.
 */
#include "DeferredDeleteFlush.h"

#include <QCoreApplication>
#include <QEvent>

void DeferredDeleteFlush::OnTestEnd(const ::testing::TestInfo&) {
  if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
