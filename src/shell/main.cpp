#include <QApplication>
#include <QMainWindow>

#include "platform/BuildInfo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(BuildInfo::kAppName);
  QApplication::setApplicationVersion(BuildInfo::kShortVersion);
  QApplication::setDesktopFileName(BuildInfo::kBundleIdentifier);
  QApplication::setQuitOnLastWindowClosed(true);

  QMainWindow window;
  window.setWindowTitle(BuildInfo::kAppName);
  window.resize(1100, 720);
  window.show();
  return app.exec();
}
