#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// A failure as a value: which component reported it (the domain), its code
// within that domain, the text shown to the user, and further entries (such as
// a help address) keyed by name.
struct Error {
  QString domain;
  qint64 code = 0;  // 64 bits: scripts report codes of any size
  QString localizedDescription;
  QVariantMap userInfo;

  friend bool operator==(const Error&, const Error&) = default;
};
