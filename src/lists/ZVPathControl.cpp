#include "lists/ZVPathControl.h"

#include "appstyle/PathComponentCell.h"
#include "lists/WorkspaceIcons.h"

ZVPathControl::ZVPathControl(QWidget* parent) : ComponentsPathControl(parent) { setFocusPolicy(Qt::NoFocus); }

std::unique_ptr<PathComponentCell> ZVPathControl::makeCell(const QUrl& url) const {
  std::unique_ptr<PathComponentCell> cell = ComponentsPathControl::makeCell(url);
  cell->setImage(WorkspaceIcons::iconForFile(url.toLocalFile()));
  return cell;
}
