#include "appstyle/PathWithoutIconsAndNotClickableView.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString kSeparator = QStringLiteral(" \u203A ");

QString currentUserName() {
  if (const passwd* entry = getpwuid(getuid())) return QString::fromLocal8Bit(entry->pw_name);
  return qEnvironmentVariable("USER");
}

// The folder holding the users' homes ("/home/"), from the user's own home.
QString defaultHomesRoot() {
  QString root = QFileInfo(QDir::homePath()).absolutePath();
  if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
  return root;
}

QStringList componentsOf(const QString& path) {
  QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return parts;
}

}  // namespace

const QStringList& PathWithoutIconsAndNotClickableView::homeFolderNames() {
  static const QStringList names = {
      QStringLiteral("Home"),      QStringLiteral("Movies"),    QStringLiteral("Pictures"),
      QStringLiteral("Downloads"), QStringLiteral("Desktop"),   QStringLiteral("Developer"),
      QStringLiteral("Documents"), QStringLiteral("Music"),     QStringLiteral("Public")};
  return names;
}

PathWithoutIconsAndNotClickableView::PathWithoutIconsAndNotClickableView(QWidget* parent)
    : QWidget(parent), userName_(currentUserName()), homesRoot_(defaultHomesRoot()) {
  setFocusPolicy(Qt::NoFocus);
}

void PathWithoutIconsAndNotClickableView::updateItems(const QString& path) {
  url_ = path;
  components_ = componentsOf(path);
  // "/" alone is the root: not a component. The homes' folder leads nothing.
  if (homesRoot_ != QLatin1String("/") && path.startsWith(homesRoot_) && !components_.isEmpty()) {
    const int homesDepth = componentsOf(homesRoot_).size();
    for (int i = 0; i < homesDepth && !components_.isEmpty(); ++i) components_.removeFirst();
  }
  collapseLeadingComponent();
  update();
}

void PathWithoutIconsAndNotClickableView::setURL(const QString& path) {
  url_ = path;
  components_ = componentsOf(path);
  collapseLeadingComponent();
  update();
}

void PathWithoutIconsAndNotClickableView::collapseLeadingComponent() {
  if (components_.size() < 2) return;
  const QString& first = components_.at(0);
  const QString& second = components_.at(1);
  if (first == userName_) {
    if (homeFolderNames().contains(second)) components_.removeFirst();
  } else if (second == QLatin1String("Applications")) {
    components_.removeFirst();
  }
}

QString PathWithoutIconsAndNotClickableView::displayedText() const { return components_.join(kSeparator); }

void PathWithoutIconsAndNotClickableView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QString text = fontMetrics().elidedText(displayedText(), Qt::ElideMiddle, width());
  painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void PathWithoutIconsAndNotClickableView::mousePressEvent(QMouseEvent* event) { event->ignore(); }
void PathWithoutIconsAndNotClickableView::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void PathWithoutIconsAndNotClickableView::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }
