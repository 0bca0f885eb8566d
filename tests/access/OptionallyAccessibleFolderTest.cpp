/*
 * Checks that documents, desktop and downloads are probed for access only on system versions that
 * protect them. It builds a temporary home with one readable folder, one shut and one missing,
 * then asks about all three under several versions. The body runs as an unprivileged user, because
 * root could read the shut folder, and returns its findings as text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "TempDir.h"
#include "Unprivileged.h"
#include "access/DiskAccessRestoreManager.h"
#include "access/OptionallyAccessibleFolder.h"
#include "foundation/MacOSVersion.h"
#include "foundation/PathsGenerator.h"
#include "settings/UserDefaults.h"

// The protected user folders as the unprivileged user finds them: probed on
// systems that protect them, always accessible on older ones.
TEST(OptionallyAccessibleFolderProbe, FoldersOfAHome) {
  const std::string problems = runUnprivileged([] {
    // An empty in-memory store keeps grants saved on the machine from opening a folder that should
    // be refused.
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    TempDir home;
    home.makeDir("Desktop");
    home.writeFile("Documents/letter", 10);
    chmod(home.file("Documents").c_str(), 0);
    PathsGenerator::Environment environment;
    environment.homeDirectory = home.qpath();
    // Captures home by reference, which holds because home is declared first and outlives the
    // environment and paths. The .config folder is never made, so no user-dirs.dirs changes the
    // default folder names.
    environment.variable = [&home](const char* name) {
      return std::string_view(name) == "XDG_CONFIG_HOME" ? home.qpath() + "/.config" : QString();
    };
    const PathsGenerator paths(environment);
    DiskAccessRestoreManager probe;
    using Type = OptionallyAccessibleFolder::OptionallyAccessibleFolderType;
    // Documents is shut and Downloads was never made, yet 10.14.6 reports both accessible because
    // nothing is probed there. From 10.15 on the probe decides, and no version behaves like the
    // newest.
    const struct {
      std::optional<QString> version;
      bool documents, desktop, downloads;
    } cases[] = {{QStringLiteral("10.14.6"), true, true, true},
                 {QStringLiteral("10.15"), false, true, false},
                 {std::nullopt, false, true, false}};
    std::ostringstream found;
    for (const auto& system : cases) {
      const MacOSVersion version(system.version);
      const OptionallyAccessibleFolder folders(paths, version, probe);
      const std::string name = system.version.value_or("newest").toStdString();
      if (folders.isAccessible(Type::documents) != system.documents) found << name << " documents; ";
      if (folders.isAccessible(Type::desktop) != system.desktop) found << name << " desktop; ";
      if (folders.isAccessible(Type::downloads) != system.downloads) found << name << " downloads; ";
    }
    // The path is given even though the folder is shut: it does not depend on access.
    if (OptionallyAccessibleFolder(paths, MacOSVersion(std::nullopt), probe).path(Type::documents) !=
        QByteArray::fromStdString(home.file("Documents"))) {
      found << "documents path; ";
    }
    return found.str();
  });
  EXPECT_EQ(problems, "");
}
