#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Another process of the same user, as a compromised program would be: it
// overwrites every regular file under `folder` (except those named in
// `spared`) with `text`, in place, and ends. Answers how many it rewrote.
inline int rewriteEveryFileUnder(const QString& folder, const QByteArray& text, const QStringList& spared = {}) {
  QStringList arguments = {QStringLiteral("-c"),
                           QStringLiteral("folder=$1 text=$2; shift 2\n"
                                          "count=0\n"
                                          "while IFS= read -r -d '' file; do\n"
                                          "  for name in \"$@\"; do [[ ${file##*/} == \"$name\" ]] && continue 2; done\n"
                                          "  printf '%s' \"$text\" > \"$file\" && (( ++count ))\n"
                                          "done < <(find \"$folder\" -type f -print0)\n"
                                          "echo \"$count\"\n"),
                           QStringLiteral("rewriter"), folder, QString::fromUtf8(text)};
  arguments += spared;
  QProcess rewriter;
  rewriter.start(QStringLiteral("/bin/bash"), arguments);
  if (!rewriter.waitForFinished(-1)) return -1;
  bool number = false;
  const int count = rewriter.readAllStandardOutput().trimmed().toInt(&number);
  return number ? count : -1;
}
