/*
 * Checks how the two path controls turn a file URL into a row of component cells, each with a
 * title, an address and possibly an image. Most tests set a URL, then read the cells back through
 * pathCell() or componentURLs(). The click test goes the other way, from a point on the widget to
 * the address carried by componentClicked.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>

#include "appstyle/PathComponentCell.h"
#include "files/FileDisplayName.h"
#include "lists/PathControlWithoutIcons.h"
#include "lists/ZVPathControl.h"

namespace {

QUrl fileUrl(const char* path) { return QUrl::fromLocalFile(QString::fromLatin1(path)); }

QStringList titlesOf(const ComponentsPathControl& control) { return control.pathCell().componentTitles(); }

bool anyImage(const ComponentsPathControl& control) {
  for (const auto& cell : control.pathCell().pathComponentCells()) {
    // The cells are held through a base type, so the cast is valid only while these controls fill
    // their path cell with PathComponentCell objects.
    if (!static_cast<const PathComponentCell&>(*cell).image().isNull()) return true;
  }
  return false;
}

TEST(PathControls, ShowComponentsFromTheRootOrBelowABase) {
  ZVPathControl withIcons;
  PathControlWithoutIcons withoutIcons;
  for (ComponentsPathControl* control : std::initializer_list<ComponentsPathControl*>{&withIcons, &withoutIcons}) {
    control->updateWithUrl(fileUrl("/"));
    EXPECT_EQ(titlesOf(*control), QStringList{FileDisplayName::displayNameAtPath(QStringLiteral("/"))});

    control->updateWithUrl(fileUrl("/home/u/Documents/a b.txt"));
    EXPECT_EQ(titlesOf(*control), (QStringList{"/", "home", "u", "Documents", "a b.txt"}));
    EXPECT_EQ(control->componentURLs().at(3), fileUrl("/home/u/Documents"));

    // The base is itself the first component, so a URL equal to its base still shows one title,
    // and /home/u/Music/x below /home/u shows three.
    control->updateWithUrl(fileUrl("/home/u"), fileUrl("/home/u"));
    EXPECT_EQ(titlesOf(*control), QStringList{"u"});

    control->updateWithUrl(fileUrl("/home/u/Music/x"), fileUrl("/home/u"));
    EXPECT_EQ(titlesOf(*control), (QStringList{"u", "Music", "x"}));
    EXPECT_EQ(control->componentURLs(),
              (QList<QUrl>{fileUrl("/home/u"), fileUrl("/home/u/Music"), fileUrl("/home/u/Music/x")}));
  }
  // Both controls still show the three components from the last loop step, so the check for no
  // images does not pass merely because there are no cells.
  EXPECT_TRUE(anyImage(withIcons));
  EXPECT_FALSE(anyImage(withoutIcons));
  // setURL is a second way in besides updateWithUrl and must leave images out too.
  withoutIcons.setURL(fileUrl("/tmp/x"));
  EXPECT_EQ(withoutIcons.URL(), fileUrl("/tmp/x"));
  EXPECT_FALSE(anyImage(withoutIcons));
}

TEST(PathControls, TheMainWindowsPathBarTakesNoFocusAndKeepsItsClassName) {
  ZVPathControl control;
  EXPECT_EQ(control.focusPolicy(), Qt::NoFocus);
  // A QObject subclass without its own Q_OBJECT macro would report its base class's name here.
  EXPECT_STREQ(control.metaObject()->className(), "ZVPathControl");
}

TEST(PathControls, AClickReportsTheAddressOfTheComponentUnderIt) {
  PathControlWithoutIcons control;
  // The control is never shown, so it needs an explicit size before cell rectangles are computed
  // from rect().
  control.resize(600, 24);
  control.updateWithUrl(fileUrl("/srv/data"));
  QSignalSpy clicks(&control, &ComponentsPathControl::componentClicked);
  const auto& cells = control.pathCell().pathComponentCells();
  ASSERT_EQ(cells.size(), 3u);
  const QPointF inSecond = control.pathCell().rectOfPathComponentCell(cells[1].get(), QRectF(control.rect())).center();
  // The release alone must count as a click, as no press is sent. The held buttons are NoButton
  // because Qt leaves the released button out of that set.
  QMouseEvent release(QEvent::MouseButtonRelease, inSecond, control.mapToGlobal(inSecond), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&control, &release);
  // sendEvent delivers synchronously, so the signal has already been recorded; the assertion also
  // guards the at(0) that follows.
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toUrl(), fileUrl("/srv"));
}

}  // namespace
