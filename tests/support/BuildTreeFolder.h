#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A new private folder (mode 0700) inside `base`, a folder of the build
// tree, removed with its content when the object goes. Unlike the temporary
// folder, which everyone may write, every folder above it belongs to root or
// to the one who builds and nobody else may write there: programs that root
// copies must live in such a place.
class BuildTreeFolder {
 public:
  explicit BuildTreeFolder(const QString& base) : folder_(prepared(base) + QStringLiteral("/XXXXXX")) {}

  bool isValid() const { return folder_.isValid(); }
  QString path() const { return folder_.path(); }

 private:
  static QString prepared(const QString& base) {
    QDir().mkpath(base);
    return base;
  }

  QTemporaryDir folder_;
};
