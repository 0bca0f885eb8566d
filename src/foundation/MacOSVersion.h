#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Answers "is the system at least / at most / exactly version X" for code that
// behaves differently on older systems. The version is read once per process.
// Linux has no such product version, so the shared instance knows none, and
// with an unknown version every test answers true.
class MacOSVersion {
 public:
  // The shared instance, made on first use.
  static MacOSVersion& GetInstance();

  // A version given as dot-separated numbers ("13.4.1"), or none when the
  // system's version is unknown.
  explicit MacOSVersion(std::optional<QString> systemVersion);

  const std::optional<QString>& version() const { return m_sMacOSVersion; }

  // True when the system is `version` or later (`orHigher`), `version` or
  // earlier (`orLower`), exactly `version` (neither), or in any case when both
  // flags are set, `version` is none or the system's version is unknown.
  bool isMacOSHasVersion(const std::optional<QString>& version, bool orLower, bool orHigher) const;

  bool is_10_9_orHigher() const { return m_bIs_10_9_orHigher; }
  bool is_10_10_orHigher() const { return m_bIs_10_10_orHigher; }
  bool is_10_11_orHigher() const { return m_bIs_10_11_orHigher; }
  bool is_10_12_orHigher() const { return m_bIs_10_12_orHigher; }
  bool is_10_13_orHigher() const { return m_bIs_10_13_orHigher; }
  bool is_10_14_orHigher() const { return m_bIs_10_14_orHigher; }

  // Self-check lines ("< 10.9 = YES", "> 10.9 = NO", ...) for a fixed list of
  // versions, each tested as or-lower and as or-higher.
  QStringList runTests() const;

 private:
  void printTestToCheckMacOSVersion(const QString& version, QStringList& lines) const;
  void printTestToCheckMacOSVersion(const QString& version, bool orLower, bool orHigher, QStringList& lines) const;

  std::optional<QString> m_sMacOSVersion;
  bool m_bIs_10_9_orHigher;
  bool m_bIs_10_10_orHigher;
  bool m_bIs_10_11_orHigher;
  bool m_bIs_10_12_orHigher;
  bool m_bIs_10_13_orHigher;
  bool m_bIs_10_14_orHigher;
};
