#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <sstream>

#include "TempDir.h"
#include "Unprivileged.h"
#include "access/DiskAccessRestoreManager.h"
#include "settings/UserDefaults.h"

namespace {

// A tree the unprivileged user owns, with places it may and may not read.
struct ProbeTree {
  TempDir dir;
  std::shared_ptr<MemoryUserDefaults> store = std::make_shared<MemoryUserDefaults>();

  ProbeTree() {
    UserDefaults::setStandard(store);
    dir.writeFile("open/inside", 10);
    dir.writeFile("shut/inside", 10);
    dir.writeFile("plain", 10);
    dir.writeFile("sealed", 10);
    dir.writeFile("caf\xe9/inside", 10);
    dir.writeFile("caf\xe9-shut/inside", 10);
    chmod(dir.file("shut").c_str(), 0);
    chmod(dir.file("sealed").c_str(), 0);
    chmod(dir.file("caf\xe9-shut").c_str(), 0);
  }
  QByteArray path(const char* relative) const { return QByteArray::fromStdString(dir.file(relative)); }
  void storeGrant(const QString& key, const QByteArray& target) const {
    store->setValue(key, QString::fromUtf8(target));
  }
};

std::string quoted(const QByteArray& bytes) { return "\"" + bytes.toStdString() + "\""; }

}  // namespace

// What the kernel answers the unprivileged user, with no stored grants.
TEST(ReadAccessProbe, KernelAnswersForTheUnprivilegedUser) {
  const std::string problems = runUnprivileged([] {
    ProbeTree tree;
    DiskAccessRestoreManager manager;
    const struct {
      const char* relative;
      bool readable;
    } cases[] = {
        {"open", true},
        {"open/inside", true},
        {"shut", false},
        {"shut/inside", false},
        {"plain", true},
        {"sealed", false},
        {"missing", false},
        {"caf\xe9", true},
        {"caf\xe9-shut", false},
        {"open/", true},
        {"shut/", false},
    };
    std::ostringstream found;
    for (const auto& probe : cases) {
      const QByteArray path = tree.path(probe.relative);
      if (manager.isPathAccessible(path) != probe.readable) found << quoted(path) << " read probe; ";
      if (manager.isPathAccessible(path, 4) != probe.readable) found << quoted(path) << " mode 4; ";
      const std::optional<QByteArray> restored = manager.restoreAccessToPathIfNeeded(path);
      if (restored != (probe.readable ? std::optional<QByteArray>(path) : std::nullopt)) {
        found << quoted(path) << " restored place; ";
      }
    }
    if (manager.isPathAccessible(tree.path("sealed"), 2)) found << "sealed file writable; ";
    if (!manager.isPathAccessible(tree.path("plain"), 2)) found << "own file not writable; ";
    if (manager.isPathAccessible(QByteArray())) found << "no path accessible; ";
    if (manager.isURLAccessible(std::nullopt, 4)) found << "no place accessible; ";
    if (manager.isPathAccessible(tree.path("open") + QByteArray("\0x", 2))) found << "NUL inside accessible; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// A stored grant is found only under the path exactly as asked, and counts
// only when the place it stands for can be read.
TEST(ReadAccessProbe, StoredGrantsAreFoundByTheExactPath) {
  const std::string problems = runUnprivileged([] {
    ProbeTree tree;
    DiskAccessRestoreManager manager;
    std::ostringstream found;
    const QString shutKey = QString::fromUtf8(tree.path("shut"));
    tree.storeGrant(shutKey, tree.path("open"));
    if (!manager.isPathAccessible(tree.path("shut"))) found << "grant under the exact path not used; ";
    if (manager.restoreAccessToPathIfNeeded(tree.path("shut")) != tree.path("open")) found << "wrong place; ";
    if (manager.isPathAccessible(tree.path("shut/"))) found << "trailing slash found the grant; ";
    if (manager.isPathAccessible(tree.path("shut"), 4)) found << "plain probe used the grant; ";

    // A grant to a place still shut counts for nothing.
    tree.storeGrant(shutKey, tree.path("sealed"));
    if (manager.isPathAccessible(tree.path("shut"))) found << "grant to a shut place used; ";
    // A readable path never reads the store.
    tree.storeGrant(QString::fromUtf8(tree.path("open")), tree.path("plain"));
    if (manager.restoreAccessToPathIfNeeded(tree.path("open")) != tree.path("open")) found << "store read; ";
    // Something that is no path text resolves to nothing.
    tree.store->setValue(shutKey, QByteArray("garbage"));
    if (manager.isPathAccessible(tree.path("shut"))) found << "bytes value resolved; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// The volume root's grant lives under its own key and is read only by the
// disk restore; "/" itself is looked up under "/".
TEST(ReadAccessProbe, DiskGrantHasItsOwnKey) {
  const std::string problems = runUnprivileged([] {
    ProbeTree tree;
    DiskAccessRestoreManager manager;
    std::ostringstream found;
    if (manager.restoreAccessToDiskIfNeeded()) found << "disk restored without a grant; ";
    tree.storeGrant(DiskAccessRestoreManager::kDiskAccessKey, tree.path("open"));
    if (manager.restoreAccessToDiskIfNeeded() != tree.path("open")) found << "disk grant not resolved; ";
    tree.storeGrant(DiskAccessRestoreManager::kDiskAccessKey, tree.path("shut"));
    if (manager.restoreAccessToDiskIfNeeded()) found << "disk grant to a shut place used; ";
    if (tree.store->contains("/")) found << "\"/\" written; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// Writing grants: the value is the path, under the path; the volume root
// under its own key; a path that is not UTF-8 is not stored; each write is
// saved at once.
TEST(ReadAccessProbe, SavingGrants) {
  ProbeTree tree;
  DiskAccessRestoreManager manager;
  manager.saveAccessToPath(tree.path("shut"));
  EXPECT_EQ(tree.store->value(QString::fromUtf8(tree.path("shut"))), QVariant(QString::fromUtf8(tree.path("shut"))));
  EXPECT_EQ(tree.store->synchronizeCount(), 1);
  manager.saveAccessToDisk();
  EXPECT_EQ(tree.store->value(DiskAccessRestoreManager::kDiskAccessKey), QVariant(QStringLiteral("/")));
  EXPECT_EQ(tree.store->synchronizeCount(), 2);

  const QVariantMap before = tree.store->dictionaryRepresentation();
  manager.saveAccessToPath(tree.path("caf\xe9"));
  manager.saveAccessToPath(QByteArray());
  EXPECT_EQ(tree.store->dictionaryRepresentation(), before);
  EXPECT_EQ(tree.store->synchronizeCount(), 2);
}
