#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// An identifier of this machine that only this application sees.
//
// The machine id (/etc/machine-id) must not leave the machine as it is, so
// the application derives its own: HMAC-SHA256 keyed by the machine id's 16
// bytes over the application's identifier, of which the first 16 bytes are
// written as upper-case UUID text ("8-4-4-4-12" hex digits). Two applications
// on one machine get unrelated ids, and neither reveals the machine id.
class MachineIdentity {
 public:
  static constexpr const char* kMachineIdPath = "/etc/machine-id";

  MachineIdentity() = delete;

  // The id for `applicationIdentifier` from the machine id in
  // `machineIdPath`; none when that file cannot be read or does not hold
  // 32 hexadecimal digits, or when the identifier is empty.
  static std::optional<QString> applicationSpecificId(const QString& applicationIdentifier,
                                                      const QString& machineIdPath = QString::fromLatin1(kMachineIdPath));

  // HMAC-SHA256 of `message` keyed by `key`; empty when it cannot be made.
  static QByteArray hmacSha256(const QByteArray& key, const QByteArray& message);
};
