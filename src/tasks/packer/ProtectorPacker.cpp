// Packs one file into the protected resource form at build time:
//   trevant_protector_packer <input> <output>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "tasks/DataCompressor.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  // The program name counts, so two arguments make three.
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: trevant_protector_packer <input> <output>\n");
    return 2;
  }
  QFile input(arguments[1]);
  if (!input.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[1]));
    return 1;
  }
  std::optional<QByteArray> packed = DataCompressor::compressData(input.readAll());
  QSaveFile output(arguments[2]);
  // The checks run left to right, so the output is not opened when compression fails, and a short
  // write counts as failure. QSaveFile replaces the target only in commit(), so a failed run
  // leaves an earlier output as it was.
  if (!packed || !output.open(QIODevice::WriteOnly) || output.write(*packed) != packed->size() || !output.commit()) {
    std::fprintf(stderr, "cannot pack into %s\n", qPrintable(arguments[2]));
    return 1;
  }
  return 0;
}
