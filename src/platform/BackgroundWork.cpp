/*
 * Hands background work on to the process's shared WorkerPool.
 */
#include "platform/BackgroundWork.h"

#include "platform/WorkerPool.h"

void BackgroundWork::start(std::function<void()> work) { WorkerPool::shared().start(std::move(work)); }
