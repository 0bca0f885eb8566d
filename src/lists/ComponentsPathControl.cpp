/*
 * Turns a file address into a row of path cells and a click on a cell back into an address. The
 * public setters store the address and hand showComponents a starting cell plus the index of the
 * first component to add after it. The cells themselves hold the component addresses, so listing
 * them and answering a click both read from the cells.
 */
#include "lists/ComponentsPathControl.h"

#include "appstyle/PathComponentCell.h"
#include "files/FileDisplayName.h"
#include "foundation/StringPaths.h"

#include <QMouseEvent>

ComponentsPathControl::ComponentsPathControl(QWidget* parent) : BasicPathControl(parent) {}

void ComponentsPathControl::setURL(const QUrl& url) {
  url_ = url;
  showComponents(url, QUrl::fromLocalFile(QStringLiteral("/")), 1);
}

void ComponentsPathControl::updateWithUrl(const QUrl& url) {
  // An address without path components goes through the virtual setURL, so a subclass that
  // overrides it sees this case too.
  if (StringPaths::pathComponents(url.toLocalFile()).isEmpty()) {
    setURL(url);
    return;
  }
  url_ = url;
  showComponents(url, QUrl::fromLocalFile(QStringLiteral("/")), 1);
}

void ComponentsPathControl::updateWithUrl(const QUrl& url, const QUrl& baseURL) {
  url_ = url;
  showComponents(url, baseURL, StringPaths::pathComponentsCount(baseURL.toLocalFile()));
}

// Extends the start by one component per cell. With the root counted as component 0, "/a/b/c"
// above the base "/a" starts at index 2 and gives "/a", "/a/b" and "/a/b/c". An empty address
// empties the bar, unless a deeper base is there to show.
void ComponentsPathControl::showComponents(const QUrl& url, const QUrl& start, int firstComponent) {
  BasicPathCell::Cells cells;
  const QStringList components = StringPaths::pathComponents(url.toLocalFile());
  if (!components.isEmpty() || firstComponent > 1) {
    QString path = start.toLocalFile();
    cells.push_back(makeCell(start));
    for (qsizetype index = firstComponent; index < components.size(); ++index) {
      path = StringPaths::appendingPathComponent(path, components[index]);
      cells.push_back(makeCell(QUrl::fromLocalFile(path)));
    }
  }
  pathCell().setPathComponentCells(std::move(cells));
  update();
}

std::unique_ptr<PathComponentCell> ComponentsPathControl::makeCell(const QUrl& url) const {
  auto cell = std::make_unique<PathComponentCell>();
  cell->setTitle(FileDisplayName::onOneLine(FileDisplayName::displayNameAtPath(url.toLocalFile())));
  cell->setURL(url);
  return cell;
}

QList<QUrl> ComponentsPathControl::componentURLs() const {
  QList<QUrl> urls;
  for (const auto& cell : pathCell().pathComponentCells()) {
    if (const auto* component = dynamic_cast<const PathComponentCell*>(cell.get())) urls.append(component->URL());
  }
  return urls;
}

void ComponentsPathControl::mouseReleaseEvent(QMouseEvent* event) {
  BasicPathControl::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QRectF frame(rect());
  for (const auto& cell : pathCell().pathComponentCells()) {
    if (!pathCell().rectOfPathComponentCell(cell.get(), frame).contains(event->position())) continue;
    // Returns right after the signal: a slot may show another address, which replaces the cells
    // this loop walks.
    if (const auto* component = dynamic_cast<const PathComponentCell*>(cell.get())) emit componentClicked(component->URL());
    return;
  }
}
