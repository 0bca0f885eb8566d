/*
 * Locks by taking the semaphore's single permit; an unmatched unlock would admit two holders.
 */
#include "foundation/LockBasedOnDispatchSemaphore.h"

void LockBasedOnDispatchSemaphore::lock() { semaphore_.acquire(); }

void LockBasedOnDispatchSemaphore::unlock() { semaphore_.release(); }
