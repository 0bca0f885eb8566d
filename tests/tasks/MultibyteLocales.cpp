/*
 * Compiles the locales of a fixed table with localedef, one child process each, and keeps those in
 * which bash counts a sample two-byte character as one. The first call of shared() does all this,
 * and later calls return the same object. A test then takes a locale from locales() and hands it
 * to applyTo, which points a sandbox at the folder of compiled locales. The hostile names come
 * from the table instead, so they are there even when nothing could be built.
 */
#include "MultibyteLocales.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "ScriptSandbox.h"

namespace {
const char* const kLocaleSources = "/usr/share/i18n/locales/";
const char* const kCharmapSources = "/usr/share/i18n/charmaps/";

struct MultibyteLocaleSource {
  const char* definition;  // under kLocaleSources
  const char* charmap;  // under kCharmapSources, gzipped
  MultibyteLocales::Locale locale;
};

// The constructor keeps pointers into this vector while its processes run, so it has to be one
// lasting object, returned by reference.
const std::vector<MultibyteLocaleSource>& multibyteLocaleSources() {
  static const std::vector<MultibyteLocaleSource> sources = {
      {"zh_CN", "GBK", {"zh_CN.GBK", "\x81\x5c"}},
      {"zh_TW", "BIG5", {"zh_TW.BIG5", "\xb3\x5c"}},
      {"ja_JP", "SHIFT_JIS", {"ja_JP.SJIS", "\x83\x5c"}},
  };
  return sources;
}
}  // namespace

const MultibyteLocales& MultibyteLocales::shared() {
  static const MultibyteLocales built;
  return built;
}

// Runs the localedefs side by side: each takes a second or two.
MultibyteLocales::MultibyteLocales() {
  const QString localedef = QStandardPaths::findExecutable("localedef");
  if (localedef.isEmpty()) {
    missing_ = "localedef is not installed";
    return;
  }
  std::vector<std::pair<const MultibyteLocaleSource*, std::unique_ptr<QProcess>>> started;
  for (const MultibyteLocaleSource& source : multibyteLocaleSources()) {
    const QString definition = QString(kLocaleSources) + source.definition;
    const QString charmap = QString(kCharmapSources) + source.charmap + ".gz";
    if (!QFile::exists(definition) || !QFile::exists(charmap)) {
      missing_ += "no " + definition.toStdString() + " or " + charmap.toStdString() + "\n";
      continue;
    }
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Shift-JIS is not ASCII-compatible: localedef warns, answers 1 and
    // still writes the locale, so the proof is bash reading it below.
    process->start(localedef, {"-i", source.definition, "-f", source.charmap,
                               folder_.qpath() + '/' + QString::fromLatin1(source.locale.name)});
    started.emplace_back(&source, std::move(process));
  }
  for (auto& [source, process] : started) {
    // Waits without a time limit. A localedef that never started makes this return at once, and
    // the bash check then sorts that locale out.
    process->waitForFinished(-1);
    if (bashReadsOneCharacter(source->locale))
      locales_.push_back(source->locale);
    else
      missing_ += "bash does not read " + source->locale.name.toStdString() + ": " +
                  process->readAll().toStdString() + "\n";
  }
}

// Bash counts the two bytes as one character only when the locale is in
// force; without it a test in that locale would pass for the wrong reason.
bool MultibyteLocales::bashReadsOneCharacter(const Locale& locale) const {
  ScriptSandbox sandbox;
  applyTo(sandbox, locale);
  // Single quotes keep the 0x5C a plain byte, so it can't escape the closing quote. Bash prints 1
  // where it reads the pair as a character and 2 where it counts bytes.
  return sandbox.run("value='" + locale.backslashEnding + "'; printf %s \"${#value}\"").standardOutput == "1";
}

void MultibyteLocales::applyTo(ScriptSandbox& sandbox, const Locale& locale) const {
  sandbox.setEnvironment("LOCPATH", folder_.qpath());
  sandbox.setEnvironment("LC_ALL", QString::fromLatin1(locale.name));
}

std::vector<QByteArray> MultibyteLocales::Locale::hostileNames() const {
  // Escaping byte by byte turns 83 5C 22 into 83 5C 5C 5C 22: bash reads 83 5C as the character,
  // 5C 5C as a backslash, and the bare quote ends the word.
  return {backslashEnding + "\"; touch pwned; #", "ends in " + backslashEnding, backslashEnding + "'; touch pwned; #"};
}

std::vector<QByteArray> MultibyteLocales::hostileNames() {
  std::vector<QByteArray> names;
  for (const MultibyteLocaleSource& source : multibyteLocaleSources())
    for (const QByteArray& name : source.locale.hostileNames()) names.push_back(name);
  return names;
}

std::vector<QByteArray> MultibyteLocales::everyHostileName() {
  std::vector<QByteArray> names = ScriptSandbox::hostileNames();
  for (const QByteArray& name : hostileNames()) names.push_back(name);
  return names;
}
