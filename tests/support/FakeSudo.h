#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>

#include "TempDir.h"

// A stand-in sudo for tests that run as root: it demands -S, reads one line
// from its standard input, compares it with the password file, exits 1 on a
// mismatch and otherwise runs the command.
class FakeSudo {
 public:
  explicit FakeSudo(const QByteArray& password) {
    write("password", password + '\n', std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    write("sudo",
          "#!/bin/bash\n"
          "fromStdin=no\n"
          "while [ $# -gt 0 ]; do\n"
          "  case \"$1\" in\n"
          "    -S) fromStdin=yes; shift ;;\n"
          "    -k) shift ;;\n"
          "    -p) shift 2 ;;\n"
          "    --) shift; break ;;\n"
          "    *) break ;;\n"
          "  esac\n"
          "done\n"
          "[ \"$fromStdin\" = yes ] || exit 1\n"
          "IFS= read -r given || exit 1\n"
          "IFS= read -r expected < '" +
              QFile::encodeName(path("password")) +
              "'\n"
              "[ \"$given\" = \"$expected\" ] || exit 1\n"
              "exec \"$@\"\n",
          std::filesystem::perms::owner_all);
  }

  QString program() const { return path("sudo"); }

 private:
  QString path(const char* name) const { return folder_.qpath() + '/' + QLatin1String(name); }
  void write(const char* name, const QByteArray& content, std::filesystem::perms mode) const {
    QFile file(path(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    file.close();
    std::filesystem::permissions(folder_.file(name), mode);
  }

  TempDir folder_;
};
