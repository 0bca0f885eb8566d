#include "runtime/HelperPrograms.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

// The helpers are found from the program's own folder: beside it in the
// build folder's layout, in libexec/trevant of its prefix in the installed
// one (also when that is missing, so that what fails names the right place).
TEST(HelperPrograms, AreFoundFromTheProgramsFolderInEitherLayout) {
  TempDir dir;
  dir.makeDir("build/src/shell/standins");
  dir.makeDir("prefix/bin");
  dir.makeDir("prefix/libexec/trevant");
  dir.makeDir("bare/bin");
  struct Case {
    const char* programFolder;
    const char* helpers;
  };
  const Case cases[] = {
      {"build/src/shell", "build/src/shell/standins"},
      {"prefix/bin", "prefix/libexec/trevant"},
      {"bare/bin", "bare/libexec/trevant"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.programFolder);
    EXPECT_EQ(HelperPrograms::folderFor(QString::fromStdString(dir.file(item.programFolder))),
              QString::fromStdString(dir.file(item.helpers)));
  }
}

}  // namespace
