/*
 * Shows a path as plain component titles and passes mouse and context menu events on.
 * updateItems() strips the folder that holds the homes, while setURL() keeps every component; both
 * then go through showComponents(), which fills the cell, may drop one leading component and
 * requests a repaint. The drop must follow the filling because it examines the cells just made.
 */
#include "appstyle/PathWithoutIconsAndNotClickableView.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMouseEvent>

#include "desktop/UserDatabase.h"
#include "foundation/PathsGenerator.h"

namespace {

// The folder holding the users' homes ("/home/"), from the user's own home.
QString defaultHomesRoot() {
  // absolutePath() cuts the last component, so "/home/user" gives "/home". A home directly under
  // the root gives "/", which already ends in a slash.
  QString root = QFileInfo(PathsGenerator::GetInstance().getHomeDirectory()).absolutePath();
  if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
  return root;
}

QStringList componentsOf(const QString& path) {
  // Skipping empty parts makes "/" an empty list and ignores leading, trailing and doubled
  // slashes.
  QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return parts;
}

}  // namespace

const QStringList& PathWithoutIconsAndNotClickableView::homeFolderNames() {
  static const QStringList names = {
      QStringLiteral("Home"), QStringLiteral("Movies"), QStringLiteral("Pictures"),
      QStringLiteral("Downloads"), QStringLiteral("Desktop"), QStringLiteral("Developer"),
      QStringLiteral("Documents"), QStringLiteral("Music"), QStringLiteral("Public")};
  return names;
}

PathWithoutIconsAndNotClickableView::PathWithoutIconsAndNotClickableView(QWidget* parent)
    : BasicPathControl(parent), userName_(UserDatabase::userName()), homesRoot_(defaultHomesRoot()) {
  setFocusPolicy(Qt::NoFocus);
}

void PathWithoutIconsAndNotClickableView::updateItems(const QString& path) {
  url_ = path;
  QStringList components = componentsOf(path);
  // "/" alone is the root: not a component. The homes' folder leads nothing.
  if (homesRoot_ != QLatin1String("/") && path.startsWith(homesRoot_) && !components.isEmpty()) {
    // For "/home/user/Music" and the root "/home/" the depth is 1, leaving "user" and "Music";
    // collapseLeadingComponent() may then drop "user" as well.
    const int homesDepth = componentsOf(homesRoot_).size();
    for (int i = 0; i < homesDepth && !components.isEmpty(); ++i) components.removeFirst();
  }
  showComponents(components);
}

void PathWithoutIconsAndNotClickableView::setURL(const QString& path) {
  url_ = path;
  showComponents(componentsOf(path));
}

void PathWithoutIconsAndNotClickableView::collapseLeadingComponent() {
  const BasicPathCell::Cells& cells = pathCell().pathComponentCells();
  if (cells.size() < 2) return;
  const QString& first = cells.at(0)->title();
  const QString& second = cells.at(1)->title();
  // A leading user name goes only before one of the standard home folders; any other leading
  // component goes only before "Applications". Both tests are case-sensitive, and at most one
  // component is removed per call.
  const bool dropsFirst =
      first == userName_ ? homeFolderNames().contains(second) : second == QLatin1String("Applications");
  if (dropsFirst) pathCell().removePathComponentCell(0);
}

QString PathWithoutIconsAndNotClickableView::displayedText() const {
  return components().join(BasicPathComponentCell::separator());
}

void PathWithoutIconsAndNotClickableView::showComponents(const QStringList& components) {
  pathCell().setComponentTitles(components);
  collapseLeadingComponent();
  update();
}

// Ignored events propagate to the parent widget, which can still react to a click on the path.
void PathWithoutIconsAndNotClickableView::mousePressEvent(QMouseEvent* event) { event->ignore(); }
void PathWithoutIconsAndNotClickableView::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void PathWithoutIconsAndNotClickableView::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }
