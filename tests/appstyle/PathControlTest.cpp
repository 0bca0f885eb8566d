/*
 * Checks which components the path control shows for a path, and that clicks pass through it to
 * the row underneath. Paths go in through updateItems or setURL and come back as displayed text or
 * components, with a fixed homes folder and user name that decide what is shortened. Exchanging
 * the path cell must keep those components while changing the class of the cells that hold them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <typeinfo>

#include "appstyle/PathCellWithCustomSpacing.h"
#include "appstyle/PathColntrolCell.h"
#include "appstyle/PathWithoutIconsAndNotClickableView.h"

namespace {

TEST(PathControl, ShowsPathsShortenedForTheUser) {
  struct Case {
    const char* path;
    const char* user;
    const char* shown;
  };
  const QString sep = QStringLiteral(" \u203A ");
  // A bar in the expected text stands for the separator. The user's own home is left out before
  // Documents, but the name stays before Library and before lower-case documents. A path with one
  // folder keeps it even when it equals the user name, and the root shows nothing.
  const Case cases[] = {
      {"/Library/Caches", "someuser", "Library|Caches"},
      {"/home/someuser/Documents/a.txt", "someuser", "Documents|a.txt"},
      {"/home/someuser/Pictures", "other", "someuser|Pictures"},
      {"/home/someuser/Library/x", "someuser", "someuser|Library|x"},
      {"/home/someuser/documents/x", "someuser", "someuser|documents|x"},
      {"/Volume/Applications/Example.app", "someuser", "Applications|Example.app"},
      {"/home/someuser", "someuser", "someuser"},
      {"/single", "single", "single"},
      {"/", "someuser", ""},
  };
  for (const Case& c : cases) {
    PathWithoutIconsAndNotClickableView view;
    // Both are set by hand, so the result does not depend on the account that runs the test.
    view.setHomesRoot(QStringLiteral("/home/"));
    view.setUserName(QString::fromLatin1(c.user));
    view.updateItems(QString::fromUtf8(c.path));
    EXPECT_EQ(view.displayedText(), QString::fromUtf8(c.shown).replace(QLatin1Char('|'), sep)) << c.path;
    EXPECT_EQ(view.URL(), QString::fromUtf8(c.path));
  }
}

TEST(PathControl, SetURLKeepsTheLeadingFolderUnlessItIsShortened) {
  PathWithoutIconsAndNotClickableView view;
  view.setHomesRoot(QStringLiteral("/home/"));
  view.setUserName(QStringLiteral("me"));
  view.setURL(QStringLiteral("/home/me/Music"));
  EXPECT_EQ(view.components(), (QStringList{QStringLiteral("home"), QStringLiteral("me"), QStringLiteral("Music")}));
  // Here the first folder is the user name and is dropped: three parts go in and two come out.
  view.setURL(QStringLiteral("/me/Music/song.ogg"));
  EXPECT_EQ(view.components(), (QStringList{QStringLiteral("Music"), QStringLiteral("song.ogg")}));
}

TEST(PathControl, ShortensThroughWhicheverPathCellItHolds) {
  PathWithoutIconsAndNotClickableView view;
  view.setHomesRoot(QStringLiteral("/home/"));
  view.setUserName(QStringLiteral("me"));
  view.setPathCell(std::make_unique<PathColntrolCell>());
  view.updateItems(QStringLiteral("/home/me/Documents/a.txt"));
  const QStringList shortened{QStringLiteral("Documents"), QStringLiteral("a.txt")};
  EXPECT_EQ(view.components(), shortened);
  for (const auto& cell : view.pathCell().pathComponentCells()) {
    const auto& held = *cell;
    EXPECT_EQ(typeid(held), typeid(PathComponentCell));
  }

  // This time the cell is exchanged after the path was set, so the components must be carried over
  // to the new one.
  view.setPathCell(std::make_unique<PathCellWithCustomSpacing>());
  EXPECT_EQ(view.components(), shortened) << "a new path cell shows the same components";
  for (const auto& cell : view.pathCell().pathComponentCells()) {
    const auto& held = *cell;
    EXPECT_EQ(typeid(held), typeid(PathComponentCellWithCustomSpacing));
    EXPECT_EQ(cell->font(), view.font());
  }
}

// Records what reaches the row under the control.
class RowView : public QWidget {
 public:
  int presses = 0;
  int menus = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

TEST(PathControl, ClicksAndRightClicksGoToTheRowAndFocusNeverLands) {
  RowView row;
  row.resize(200, 20);
  // The row is the parent and deletes the view, so there is no delete here.
  auto* view = new PathWithoutIconsAndNotClickableView(&row);
  view->setGeometry(0, 0, 200, 20);
  EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // Sent through QApplication, which offers a mouse or context menu event to the parent when the
  // widget ignores it. Calling the view's handler directly would skip that step, and the row would
  // count nothing.
  QApplication::sendEvent(view, &press);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
  QApplication::sendEvent(view, &menu);
  EXPECT_EQ(row.presses, 1);
  EXPECT_EQ(row.menus, 1);
}

}  // namespace
