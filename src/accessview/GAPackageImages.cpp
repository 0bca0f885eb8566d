/*
 * Resolves an image name through a chain of lookups, taking the first icon that is not null and
 * ending with a transparent one.
 */
#include "accessview/GAPackageImages.h"

#include "uikit/ResourceImages.h"

#include <QApplication>
#include <QPixmap>

QIcon GAPackageImages::image(const QString& name) {
  // The lookups are built once, on the first call, but the application icon is still read at each
  // use.
  static const Sources sources = defaultSources();
  return image(name, sources);
}

QIcon GAPackageImages::image(const QString& name, const Sources& sources) {
  for (const auto& lookup : {sources.package, sources.application}) {
    // An unset lookup is skipped, since calling an empty std::function throws.
    if (!lookup) continue;
    const QIcon found = lookup(name);
    if (!found.isNull()) return found;
  }
  if (sources.applicationIcon) {
    const QIcon icon = sources.applicationIcon();
    if (!icon.isNull()) return icon;
  }
  return emptyImage();
}

GAPackageImages::Sources GAPackageImages::defaultSources() {
  return Sources{
      [](const QString& name) { return ResourceImages::imageInFolder(QString::fromLatin1(kFolder), name); },
      [](const QString& name) { return ResourceImages::imageNamed(name); },
      &GAPackageImages::applicationIcon,
  };
}

QIcon GAPackageImages::applicationIcon() { return QApplication::windowIcon(); }

QIcon GAPackageImages::emptyImage() {
  QPixmap pixmap(10, 10);
  pixmap.fill(Qt::transparent);
  return QIcon(pixmap);
}
