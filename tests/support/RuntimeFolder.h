#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <string>

// The session's runtime folder ($XDG_RUNTIME_DIR) is `folder`, made private
// to its owner, while the object lives.
class RuntimeFolder {
 public:
  explicit RuntimeFolder(const std::string& folder) : previous_(qgetenv("XDG_RUNTIME_DIR")) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
  }
  ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", previous_); }
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

 private:
  QByteArray previous_;
};
