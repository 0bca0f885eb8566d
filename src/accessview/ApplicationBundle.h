#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// The application a guidance window shows and lets the user drag into a
// settings list: its address, its information entries ("CFBundleName",
// "CFBundleIconFile") and from them its name and icon. On Linux the address
// of an installed application is its desktop entry; a build that was never
// installed is known by its executable.
class ApplicationBundle {
 public:
  ApplicationBundle(QUrl bundleURL, QVariantMap infoDictionary);

  // The running application, looked up afresh: the desktop entry that ./run
  // installs when it exists, else the executable.
  static ApplicationBundle main();
  // $XDG_DATA_HOME/applications/<identifier>.desktop when that file exists,
  // else the executable's file address.
  static QUrl mainBundleURL();

  const QUrl& bundleURL() const { return bundleURL_; }
  const QVariantMap& infoDictionary() const { return infoDictionary_; }

  // "CFBundleName" when it is a text, else the display name of the address.
  QString appName() const;
  // The image named by "CFBundleIconFile", else the generic application icon.
  QIcon icon() const;

 private:
  QUrl bundleURL_;
  QVariantMap infoDictionary_;
};
