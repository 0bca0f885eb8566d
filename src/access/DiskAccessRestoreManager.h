#pragma once

#include <QByteArray>
#include <optional>

// May this process read a given path? Asks the kernel (access(2) on the
// path's raw bytes) and, when the answer is no, falls back to a grant stored
// in the settings under the path (see SecurityScopedBookmark).
//
// Paths are raw bytes; a null QByteArray stands for no path and answers no
// without a system call. Where a place is handed back ("a URL") it is its
// path's raw bytes, and none stands for no place.
class DiskAccessRestoreManager {
 public:
  // The settings key of the stored grant to the volume root.
  static constexpr const char* kDiskAccessKey = "DISK_ACCESS_DATA";

  static DiskAccessRestoreManager& sharedManager();

  // Probes: no state, any thread.
  bool isPathAccessible(const QByteArray& path, int mode);
  bool isURLAccessible(const std::optional<QByteArray>& url, int mode);
  bool isDiskURLAccessible(const std::optional<QByteArray>& url);
  // Read access, with the stored-grant fallback: the main entry point.
  bool isPathAccessible(const QByteArray& path);

  // Where installed applications are registered on this system.
  static QByteArray getApplicationsFolderPath();
  bool isApplicationsFolderAccessible();
  static QByteArray getUserFolderPath();
  bool isUserFolderAccessible();
  // The applications folder, and only when that is readable the home folder.
  bool isDiskAccessible();

  // Run the read and then the write probe, for diagnosis; nothing answered.
  void testAcessToDisk();
  void testAcessToApplications();
  void testAcessToFile(const QByteArray& path);

  // The path itself when readable now; else the place its stored grant
  // resolves to, when that is readable; else none.
  std::optional<QByteArray> restoreAccessToPathIfNeeded(const QByteArray& path);
  // The place the stored grant to the volume root resolves to, when that is
  // readable; "/" itself is not probed first.
  std::optional<QByteArray> restoreAccessToDiskIfNeeded();

  // Store a grant under the path itself (or, for the volume root, under
  // kDiskAccessKey) and write the settings at once; nothing is stored for a
  // path no grant can be made of.
  void saveAccessToPath(const QByteArray& path);
  void saveAccessToDisk();
  void saveAccessToApplicationsFolder();
  void saveAccessToUserFolder();

 private:
  void saveAccess(const QByteArray& path, const QString& key);
  std::optional<QByteArray> resolveStoredAccess(const QString& key);
};
