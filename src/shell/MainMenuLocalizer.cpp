/*
 * Translates menu titles in place, using each item's present text as its lookup key. Construction
 * reads the set of known keys from the bundle's English table; each later call stores the caller's
 * block and then walks the items. A title in that set is replaced and a miss goes to the block, so
 * a failed read leaves every titled item to the block. A replaced title is as a rule no longer a
 * key, so a second walk over the same menu would hand such an item to the block.
 */
#include "shell/MainMenuLocalizer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Where the bundle is looked for, in order: compiled in, then beside the
// program.
QStringList bundleCandidates() {
  const QString name = QString::fromLatin1(MainMenuLocalizer::kBundleName);
  QStringList candidates{QStringLiteral(":/") + name};
  // applicationDirPath() needs an application object; before one exists, only the compiled-in
  // candidate is offered.
  if (QCoreApplication::instance()) {
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/") + name;
  }
  return candidates;
}

}  // namespace

QString MainMenuLocalizer::packageBundlePath() {
  // The search runs on the first call and its result is kept for the rest of the run.
  static const QString path = [] {
    for (const QString& candidate : bundleCandidates()) {
      if (QDir(candidate).exists()) return candidate;
    }
    qFatal("unable to find bundle named ZVLocalizedMenu_ZVLocalizedMenu");
    return QString();
  }();
  return path;
}

MainMenuLocalizer::MainMenuLocalizer(QString appName) : MainMenuLocalizer(std::move(appName), StringsBundle(packageBundlePath())) {}

MainMenuLocalizer::MainMenuLocalizer(QString appName, StringsBundle bundle)
    : appName_(std::move(appName)), bundle_(std::move(bundle)) {
  readKeys();
}

QSet<QString> MainMenuLocalizer::keysOfEnglishTable(const QString& text) {
  QSet<QString> keys;
  static const QRegularExpression quoted(QStringLiteral("\"[a-zA-Z. /]*\""));
  if (!quoted.isValid()) return keys;
  for (const QString& line : text.split(u'\n')) {
    if (line.isEmpty() || line.startsWith(QLatin1String("/*"))) continue;
    const QRegularExpressionMatch match = quoted.match(line);
    if (!match.hasMatch()) continue;
    const QString key = match.captured();
    // The match still has its quotes: "About AppName" is 15 characters long with them, and mid(1,
    // 13) leaves the 13 of the key.
    keys.insert(key.mid(1, key.size() - 2));
  }
  return keys;
}

void MainMenuLocalizer::readKeys() {
  QFile file(bundle_.pathForResource(QString::fromLatin1(kTable), QStringLiteral("strings"),
                                     QString::fromLatin1(StringsBundle::kDevelopmentLocalization)));
  if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(file.readAll());
  // Text that is not valid UTF-8 is dropped whole, so no damaged key enters the set.
  if (decoder.hasError()) return;
  locelizedStrings_ = keysOfEnglishTable(text);
}

void MainMenuLocalizer::localizeWithMenu(QMenu* menu, CustomItemsLocalizationBlock block) {
  // localizeItems() reads the block from the member at every depth, so it is stored before the
  // walk; it stays stored afterwards.
  customItemsLocalizationBlock_ = std::move(block);
  if (menu) localizeItems(menu->actions());
}

void MainMenuLocalizer::localizeWithMenu(QMenuBar* menuBar, CustomItemsLocalizationBlock block) {
  customItemsLocalizationBlock_ = std::move(block);
  if (menuBar) localizeItems(menuBar->actions());
}

QString MainMenuLocalizer::localizedTitle(const QString& key) const {
  QString text = bundle_.localizedString(key, key, QString::fromLatin1(kTable));
  if (key.contains(QLatin1String("AppName"))) text.replace(QLatin1String("%@"), appName_);
  return text;
}

void MainMenuLocalizer::localizeItems(const QList<QAction*>& items) {
  for (QAction* item : items) {
    const QString title = item->text();
    if (item->isSeparator() || title.isEmpty()) continue;
    if (locelizedStrings_.contains(title)) {
      // A submenu's title is its item's text: both change together.
      item->setText(localizedTitle(title));
    } else if (customItemsLocalizationBlock_) {
      customItemsLocalizationBlock_(item);
    }
    if (QMenu* submenu = item->menu()) localizeItems(submenu->actions());
  }
}
