/*
 * Answers whether the system version equals, or lies at or beyond, a version asked about. The
 * constructor stores the system version and then fills its flags through isMacOSHasVersion, which
 * compares part by part. runTests lists the answers for a fixed set of versions.
 */
#include "foundation/MacOSVersion.h"

#include <algorithm>

namespace {

// Compares dot-separated version numbers part by part; a missing part counts
// as 0, so "10.9" equals "10.9.0" and "10.10" is above "10.9".
int compareVersions(const QString& left, const QString& right) {
  const QStringList leftParts = left.split('.');
  const QStringList rightParts = right.split('.');
  const qsizetype count = std::max(leftParts.size(), rightParts.size());
  for (qsizetype i = 0; i < count; ++i) {
    // A part that is not a number converts to 0, so "10.x" compares like "10.0".
    const qlonglong a = i < leftParts.size() ? leftParts[i].toLongLong() : 0;
    const qlonglong b = i < rightParts.size() ? rightParts[i].toLongLong() : 0;
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

}  // namespace

MacOSVersion& MacOSVersion::GetInstance() {
  // There is no system version file on Linux: the version stays unknown.
  static MacOSVersion instance(std::nullopt);
  // With the version unknown, isMacOSHasVersion answers true, so each "orHigher" flag of this
  // instance is set.
  return instance;
}

// The flags are computed from m_sMacOSVersion, so the class must declare it before them: members
// are initialised in declaration order.
MacOSVersion::MacOSVersion(std::optional<QString> systemVersion)
    : m_sMacOSVersion(std::move(systemVersion)),
      m_bIs_10_9_orHigher(isMacOSHasVersion(QStringLiteral("10.9"), false, true)),
      m_bIs_10_10_orHigher(isMacOSHasVersion(QStringLiteral("10.10"), false, true)),
      m_bIs_10_11_orHigher(isMacOSHasVersion(QStringLiteral("10.11"), false, true)),
      m_bIs_10_12_orHigher(isMacOSHasVersion(QStringLiteral("10.12"), false, true)),
      m_bIs_10_13_orHigher(isMacOSHasVersion(QStringLiteral("10.13"), false, true)),
      m_bIs_10_14_orHigher(isMacOSHasVersion(QStringLiteral("10.14"), false, true)) {}

bool MacOSVersion::isMacOSHasVersion(const std::optional<QString>& version, bool orLower, bool orHigher) const {
  if ((orLower && orHigher) || !version || !m_sMacOSVersion) return true;
  // The order places the asked version against the system's. Asking for 10.9 on a 10.10.2 system
  // gives -1, so orHigher answers true, while orLower and an exact match answer false.
  const int order = compareVersions(*version, *m_sMacOSVersion);
  if (orHigher) return order <= 0;
  if (orLower) return order >= 0;
  return order == 0;
}

QStringList MacOSVersion::runTests() const {
  static const char* const kVersions[] = {"10.8", "10.8.4", "10.8.4.9", "10.8.5", "10.8.6", "10.9", "10.9.2",
                                          "10.9.4", "10.9.5", "10.9.6", "10.10", "10.10.1", "10.10.2", "10.10.4"};
  QStringList lines;
  // Each version adds two lines, first the orLower answer, then the orHigher one.
  for (const char* version : kVersions) printTestToCheckMacOSVersion(QString::fromLatin1(version), lines);
  return lines;
}

void MacOSVersion::printTestToCheckMacOSVersion(const QString& version, QStringList& lines) const {
  printTestToCheckMacOSVersion(version, true, false, lines);
  printTestToCheckMacOSVersion(version, false, true, lines);
}

void MacOSVersion::printTestToCheckMacOSVersion(const QString& version, bool orLower, bool orHigher,
                                                QStringList& lines) const {
  const bool answer = isMacOSHasVersion(version, orLower, orHigher);
  // Both signs include equality: on a 10.9 system, "< 10.9" and "> 10.9" both say YES.
  lines << (orLower ? QStringLiteral("< ") : QStringLiteral("> ")) + version +
               (answer ? QStringLiteral(" = YES") : QStringLiteral(" = NO"));
}
