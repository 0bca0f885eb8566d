/*
 * Parses quoted key and value tables and answers text lookups from them. A lookup enters through
 * localizedString, which walks the preferred languages and then the development one, asking table
 * for each; table finds the file, decodes it, has parseStringsFile read it and keeps the outcome.
 * The parser is one position that moves forward through the text, handed by reference to its two
 * helpers. The cache of parsed tables is guarded by a mutex.
 */
#include "runtime/StringsBundle.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Reads a quoted text starting at `position` (on the opening quote); moves
// `position` past the closing quote. None when the quote is not closed.
std::optional<QString> readQuoted(const QString& text, qsizetype& position) {
  // When the quote is never closed, `position` stays on the opening quote, so the caller can still
  // skip on from there.
  QString result;
  for (qsizetype index = position + 1; index < text.size(); ++index) {
    const QChar character = text[index];
    if (character == u'"') {
      position = index + 1;
      return result;
    }
    // An escaped quote is added as a plain character and does not end the text. A backslash that
    // is the very last character has nothing to escape; it is added as it is and the text then
    // counts as unclosed.
    if (character == u'\\' && index + 1 < text.size()) {
      const QChar escaped = text[++index];
      if (escaped == u'n') {
        result += u'\n';
      } else if (escaped == u't') {
        result += u'\t';
      } else {
        result += escaped;
      }
      continue;
    }
    result += character;
  }
  return std::nullopt;
}

void skipSpaceAndComments(const QString& text, qsizetype& position) {
  while (position < text.size()) {
    if (text[position].isSpace()) {
      ++position;
    } else if (text.mid(position, 2) == QLatin1String("/*")) {
      const qsizetype end = text.indexOf(QLatin1String("*/"), position + 2);
      position = end < 0 ? text.size() : end + 2;
    } else if (text.mid(position, 2) == QLatin1String("//")) {
      const qsizetype end = text.indexOf(u'\n', position);
      position = end < 0 ? text.size() : end + 1;
    } else {
      return;
    }
  }
}

}  // namespace

const StringsBundle& StringsBundle::main() {
  // Built on the first call, so the user's languages are read once and a later locale change does
  // not reach this bundle.
  static const StringsBundle bundle(QStringLiteral(":/strings"));
  return bundle;
}

QStringList StringsBundle::systemLocalizations() {
  QStringList result;
  for (QString language : QLocale().uiLanguages()) {
    language.replace(u'-', u'_');
    if (!result.contains(language)) result << language;
    // The bare language follows its regional form directly, ahead of the user's next choice:
    // "de-DE", "en-US" gives "de_DE", "de", "en_US", "en".
    const QString base = language.section(u'_', 0, 0);
    if (!result.contains(base)) result << base;
  }
  return result;
}

QHash<QString, QString> StringsBundle::parseStringsFile(const QString& text) {
  QHash<QString, QString> entries;
  qsizetype position = 0;
  while (true) {
    skipSpaceAndComments(text, position);
    if (position >= text.size()) break;
    std::optional<QString> key;
    if (text[position] == u'"') key = readQuoted(text, position);
    skipSpaceAndComments(text, position);
    std::optional<QString> value;
    if (key && position < text.size() && text[position] == u'=') {
      ++position;
      skipSpaceAndComments(text, position);
      if (position < text.size() && text[position] == u'"') value = readQuoted(text, position);
    }
    // A key that occurs twice keeps its last value.
    if (key && value) entries.insert(*key, *value);
    // Resume after the entry's semicolon, or the line of a malformed one.
    const qsizetype end = text.indexOf(key && value ? QChar(u';') : QChar(u'\n'), position);
    if (end < 0) break;
    position = end + 1;
  }
  return entries;
}

StringsBundle::StringsBundle(QString rootPath, QStringList preferredLocalizations)
    : rootPath_(std::move(rootPath)), preferredLocalizations_(std::move(preferredLocalizations)) {}

QString StringsBundle::pathForResource(const QString& name, const QString& type,
                                       const QString& localization) const {
  // All four parts are filled in one pass, so a "%1" inside a name is not replaced in turn. For
  // "de" and table "Menu" under ":/strings" this gives ":/strings/de.lproj/Menu.strings".
  const QString path = QStringLiteral("%1/%2.lproj/%3.%4").arg(rootPath_, localization, name, type);
  return QFile::exists(path) ? path : QString();
}

std::optional<QHash<QString, QString>> StringsBundle::table(const QString& table,
                                                            const QString& localization) const {
  const QString cacheKey = localization + u'/' + table;
  // Held through reading and parsing, so threads that want the same table at once read its file
  // only once.
  std::lock_guard lock(cache_->mutex);
  const auto cached = cache_->tables.constFind(cacheKey);
  if (cached != cache_->tables.constEnd()) return *cached;
  std::optional<QHash<QString, QString>> entries;
  QFile file(pathForResource(table, QStringLiteral("strings"), localization));
  if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly)) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    if (!decoder.hasError()) entries = parseStringsFile(text);
  }
  // A file that is absent, cannot be opened or is not valid UTF-8 is stored as none too. Later
  // lookups then go on to the next language without trying the file again.
  cache_->tables.insert(cacheKey, entries);
  return entries;
}

QString StringsBundle::localizedString(const QString& key, const QString& value, const QString& tableName) const {
  QStringList candidates = preferredLocalizations_;
  candidates << QString::fromLatin1(kDevelopmentLocalization);
  for (const QString& localization : candidates) {
    const std::optional<QHash<QString, QString>> entries = table(tableName, localization);
    if (entries) return entries->value(key, value);
  }
  return value;
}

QString StringsBundle::tableText(const char* table, const EnglishTexts& englishTexts, const char* key) {
  const QString name = QString::fromLatin1(key);
  // Only a key listed in `englishTexts` reaches the bundle, with its English text as the fallback
  // value; an entry that exists in a strings file alone is not found here.
  for (const auto& [tableKey, english] : englishTexts) {
    if (tableKey == name) return main().localizedString(name, english, QString::fromLatin1(table));
  }
  return name;
}

QString StringsBundle::filledFormat(const QString& format, const QStringList& values) {
  // The tables' formats name their values "%@" (text) or "%d" (a count);
  // both take the next value as it is.
  static const QRegularExpression placeholder(QStringLiteral("%[@d]"));
  QString result;
  qsizetype from = 0;
  // The search goes on in `format`, not in the result: "%@ of %d" with "%d" and "7" gives "%d of
  // 7". Surplus values are dropped, and placeholders without a value stay in the text.
  for (const QString& value : values) {
    const QRegularExpressionMatch match = placeholder.match(format, from);
    if (!match.hasMatch()) break;
    result += QStringView(format).mid(from, match.capturedStart() - from);
    result += value;
    from = match.capturedEnd();
  }
  result += QStringView(format).mid(from);
  return result;
}
