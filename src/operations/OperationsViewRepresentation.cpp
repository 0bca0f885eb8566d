/*
 * Keeps one process-wide maker of view models behind a mutex; installing another affects later
 * requests only, and view models already made stay as they are.
 */
#include "operations/OperationsViewRepresentation.h"

#include <mutex>

#include "operations/OperationsViewRepresentationStandIn.h"

namespace {
std::mutex viewRepresentationFactoryMutex;

OperationsViewRepresentation::Factory& installedViewRepresentationFactory() {
  static OperationsViewRepresentation::Factory factory;
  return factory;
}
}  // namespace

std::shared_ptr<OperationsViewRepresentation> OperationsViewRepresentation::make(const Items& items) {
  Factory factory;
  {
    // Copied under the lock but called after it, so a factory that itself calls setFactory cannot
    // deadlock.
    std::lock_guard lock(viewRepresentationFactoryMutex);
    factory = installedViewRepresentationFactory();
  }
  if (factory) return factory(items);
  return std::make_shared<OperationsViewRepresentationStandIn>(items);
}

void OperationsViewRepresentation::setFactory(Factory factory) {
  std::lock_guard lock(viewRepresentationFactoryMutex);
  installedViewRepresentationFactory() = std::move(factory);
}
