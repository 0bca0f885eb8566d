/*
 * Keeps the bytes of the shown path beside the URLs its base class works with, so that makeCell()
 * can find a component's icon by its real name on disk.
 */
#include "lists/ZVPathControl.h"

#include <QFile>

#include "appstyle/PathComponentCell.h"
#include "lists/WorkspaceIcons.h"
#include "runtime/PathBytes.h"

ZVPathControl::ZVPathControl(QWidget* parent) : ComponentsPathControl(parent) { setFocusPolicy(Qt::NoFocus); }

void ZVPathControl::updateWithPath(const QByteArray& path, const QByteArray& basePath) {
  // Stored before the base class is updated: a cell made during that call would otherwise be
  // matched against the previous path.
  shownPath_ = path;
  updateWithUrl(QUrl::fromLocalFile(QFile::decodeName(path)), QUrl::fromLocalFile(QFile::decodeName(basePath)));
}

std::unique_ptr<PathComponentCell> ZVPathControl::makeCell(const QUrl& url) const {
  std::unique_ptr<PathComponentCell> cell = ComponentsPathControl::makeCell(url);
  cell->setImage(WorkspaceIcons::iconForPathBytes(bytesOf(url.toLocalFile())));
  return cell;
}

QByteArray ZVPathControl::bytesOf(const QString& path) const {
  // Compares from the full path upwards: for "/a/b" it tries "/a/b", "/a" and "/", and the first
  // whose decoded text is equal gives the bytes.
  for (QByteArray prefix = shownPath_; !prefix.isEmpty(); prefix = PathBytes::parentPath(prefix)) {
    if (QFile::decodeName(prefix) == path) return prefix;
    if (prefix == "/") break;
  }
  return QFile::encodeName(path);
}
