/*
 * Drops end slashes but keeps a lone "/": "/a/b//" gives "/a".
 */
#include "platform/ParentPath.h"

QByteArray parentPathOf(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QByteArray("/") : path.left(slash);
}
