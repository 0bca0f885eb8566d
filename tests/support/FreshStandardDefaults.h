#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "settings/UserDefaults.h"

// An empty in-memory store as the standard user defaults for as long as it
// lives; an empty one again afterwards, so no test sees another's settings.
class FreshStandardDefaults {
 public:
  FreshStandardDefaults() { UserDefaults::setStandard(store_); }
  ~FreshStandardDefaults() { UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>()); }
  FreshStandardDefaults(const FreshStandardDefaults&) = delete;
  FreshStandardDefaults& operator=(const FreshStandardDefaults&) = delete;

  void set(const char* key, const QVariant& value) { store_->setValue(QString::fromLatin1(key), value); }
  MemoryUserDefaults& store() { return *store_; }

 private:
  std::shared_ptr<MemoryUserDefaults> store_ = std::make_shared<MemoryUserDefaults>();
};
