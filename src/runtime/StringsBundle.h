#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// A folder of string tables, one sub-folder per language ("en.lproj",
// "de.lproj", ...), each holding "<table>.strings" files of lines
//   /* comment */
//   "key" = "value";
// The application's own tables are compiled in under ":/strings".
//
// A text is looked up in the table of the first preferred language that has
// the table, else in the English table; a key the table lacks gives the
// caller's value.
class StringsBundle {
 public:
  static constexpr const char* kDevelopmentLocalization = "en";

  // The application's tables, for the user's languages.
  static const StringsBundle& main();
  // The user's interface languages as folder names, best first ("de_DE",
  // "de", ...).
  static QStringList systemLocalizations();
  // The entries of a strings file's text; malformed lines are skipped.
  static QHash<QString, QString> parseStringsFile(const QString& text);

  // The application's text of `key` in a compiled-in string table whose
  // English texts are `englishTexts` (key, text); the key itself for a key
  // the table does not know.
  using EnglishTexts = std::vector<std::pair<QString, QString>>;
  static QString tableText(const char* table, const EnglishTexts& englishTexts, const char* key);
  // tableText for a class that names its table `kTable` and lists its
  // English texts in `englishTexts()`, as every *Localizable class does.
  template <class Table>
  static QString text(const char* key) {
    return tableText(Table::kTable, Table::englishTexts(), key);
  }
  // The text of `key` in such a class's table with its "%@" filled.
  template <class Table>
  static QString filledText(const char* key, const QStringList& values) {
    return filledFormat(text<Table>(key), values);
  }
  // A table's format with its "%@" and "%d" placeholders filled by `values`
  // in order; a value is put in as it is, never read as a format itself.
  static QString filledFormat(const QString& format, const QStringList& values);

  explicit StringsBundle(QString rootPath, QStringList preferredLocalizations = systemLocalizations());

  const QString& rootPath() const { return rootPath_; }
  const QStringList& preferredLocalizations() const { return preferredLocalizations_; }

  // The text of `key` in `table`, or `value` when the table lacks the key.
  QString localizedString(const QString& key, const QString& value, const QString& table) const;
  // The path of "<name>.<type>" in the language folder, or an empty string
  // when there is no such file.
  QString pathForResource(const QString& name, const QString& type, const QString& localization) const;
  // The entries of `table` in one language, or none when that language has
  // no such table.
  std::optional<QHash<QString, QString>> table(const QString& table, const QString& localization) const;

 private:
  QString rootPath_;
  QStringList preferredLocalizations_;
  // Tables read so far, by "<language>/<table>"; shared by copies.
  struct Cache {
    std::mutex mutex;
    QHash<QString, std::optional<QHash<QString, QString>>> tables;
  };
  std::shared_ptr<Cache> cache_ = std::make_shared<Cache>();
};
