// The gallery program: pictures of the panels that nothing in the
// application opens, in the application's look, into the folder given as
// the first argument (docs/gallery by default).

#include <QApplication>
#include <QDir>

#include "DiskUsageGallery.h"
#include "GalleryShooter.h"
#include "appstyle/ApplicationPalette.h"
#include "settings/UserDefaults.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ApplicationPalette::apply();
  // Nothing the gallery does may reach the user's settings.
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/gallery");
  if (!QDir().mkpath(folder)) return 1;
  const GalleryShooter shooter{QDir(folder)};
  bool saved = true;
  saved = DiskUsageGallery::shoot(shooter) && saved;
  return saved ? 0 : 1;
}
