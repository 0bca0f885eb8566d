#pragma once

#include <QString>

// Where the application's helper programs lie (the stand-ins its scripts
// call and the root shell loop copies): found from the running executable's
// own folder, never from PATH or the environment. In the build folder they
// sit in a folder beside the executable; installed, in libexec/trevant of
// the executable's prefix.
class HelperPrograms {
 public:
  // The helpers' folder of the running program.
  static QString folder();
  // The helpers' folder of an executable in `executableFolder`: the build
  // folder's layout when it has one there, otherwise the installed layout.
  static QString folderFor(const QString& executableFolder);
};
