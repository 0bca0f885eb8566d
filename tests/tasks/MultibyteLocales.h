#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "TempDir.h"

class ScriptSandbox;

// Locales in which a multibyte character can end in 0x5C, the byte of a
// backslash: GBK, Big5 and Shift-JIS. Bash reads such a character as one,
// so a backslash escape written after it escapes nothing. Few systems carry
// these locales compiled, so they are built with localedef into a private
// folder, once per test program.
class MultibyteLocales {
 public:
  struct Locale {
    QByteArray name;  // the value for LC_ALL, as "zh_CN.GBK"
    QByteArray backslashEnding;  // a character of it whose last byte is 0x5C

    // Names that a backslash-escaped double-quoted word lets out in this
    // locale: a double quote after the character and a command that creates
    // "pwned", the character last in the name, a single quote after it.
    std::vector<QByteArray> hostileNames() const;
  };

  static const MultibyteLocales& shared();

  // The locales that were built and that bash was seen reading multibyte
  // characters in: all three, some, or none.
  const std::vector<Locale>& locales() const { return locales_; }
  // Why a locale is not among them, one line each; empty when none is missing.
  const std::string& missing() const { return missing_; }
  // Has bash in the sandbox start in `locale`.
  void applyTo(ScriptSandbox& sandbox, const Locale& locale) const;

  // The hostile names of all three locales, built or not.
  static std::vector<QByteArray> hostileNames();
  // ScriptSandbox's hostile names, then these.
  static std::vector<QByteArray> everyHostileName();

 private:
  MultibyteLocales();
  bool bashReadsOneCharacter(const Locale& locale) const;

  TempDir folder_;
  std::vector<Locale> locales_;
  std::string missing_;
};
