#include "scan/RecoveryResultObject.h"

#include "scan/SpecialSystemItem.h"

RecoveryResultObject::RecoveryResultObject(SpecialSystemItem* item, int64_t endSize, std::function<void()> completion)
    : item_(item), endSize_(endSize), startSize_(item ? item->gettotalsize() : 0), completion_(std::move(completion)) {}

SpecialSystemItem* RecoveryResultObject::item() const { return static_cast<SpecialSystemItem*>(item_.get()); }

void RecoveryResultObject::updateSizeWith(double progress) { (void)progress; }
