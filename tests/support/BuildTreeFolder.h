#pragma once

#include <QString>
#include <string>

// A new private folder (mode 0700) of the test run inside `base`, a folder
// of the build tree, removed with its content when the object goes. Unlike
// the temporary folder, which everyone may write, every folder above it
// belongs to root or to the one who builds and nobody else may write there:
// programs that root copies must live in such a place. What runs killed
// outright left in `base` goes when the next such folder is made there (the
// test programs' start-up sweep looks in the temporary folders only).
class BuildTreeFolder {
 public:
  explicit BuildTreeFolder(const QString& base);
  ~BuildTreeFolder();
  BuildTreeFolder(const BuildTreeFolder&) = delete;
  BuildTreeFolder& operator=(const BuildTreeFolder&) = delete;

  bool isValid() const { return !path_.empty(); }
  QString path() const { return QString::fromStdString(path_); }

 private:
  std::string path_;
};
