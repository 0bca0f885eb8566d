#pragma once

#include <QIcon>
#include <QString>
#include <functional>

// The images of the grant-access illustration, looked up by name: the
// package's own image, else the application's image of that name, else the
// application's icon, else an empty image of 10 by 10. Main thread only.
class GAPackageImages {
 public:
  // Where the package keeps its images.
  static constexpr const char* kFolder = ":/ZVCommonCocoaControls_ZVCommonCocoaControls.bundle/images/";

  // The places looked in, in order; each answers a null icon for a name it
  // lacks. Tests give their own.
  struct Sources {
    std::function<QIcon(const QString& name)> package;
    std::function<QIcon(const QString& name)> application;
    std::function<QIcon()> applicationIcon;
  };

  GAPackageImages() = delete;

  static QIcon image(const QString& name);
  static QIcon image(const QString& name, const Sources& sources);
  // The package's images, the application's and its window icon.
  static Sources defaultSources();
  // The running application's own icon, which the design names
  // "NSApplicationIcon"; null when the application has none.
  static QIcon applicationIcon();
  // The last resort: a transparent image of 10 by 10.
  static QIcon emptyImage();
};
