#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>

#include "appstyle/NSScrollViewNotScrollable.h"

namespace {

// A shown scroll area with more content than room.
struct ScrollAreaWithContent {
  explicit ScrollAreaWithContent(std::unique_ptr<QScrollArea> made) : area(std::move(made)) {
    area->resize(160, 150);
    auto* content = new QWidget;
    content->setFixedSize(140, 900);
    area->setWidget(content);
    area->show();
  }
  // Whether the wheel event was accepted (an ignored one travels on to the
  // views around the area).
  bool wheel(int dy) {
    const QPointF at(20, 20);
    QWheelEvent event(at, area->viewport()->mapToGlobal(at), QPoint(0, dy), QPoint(0, dy * 4), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.ignore();
    QCoreApplication::sendEvent(area->viewport(), &event);
    return event.isAccepted();
  }
  int position() const { return area->verticalScrollBar()->value(); }

  std::unique_ptr<QScrollArea> area;
};

TEST(NSScrollViewNotScrollable, TheWheelNeitherMovesItNorTravelsOn) {
  struct Case {
    const char* name;
    bool notScrollable;
  };
  for (const Case& c : {Case{"plain area (the set-up scrolls)", false}, Case{"not scrollable", true}}) {
    ScrollAreaWithContent shown(c.notScrollable ? std::make_unique<NSScrollViewNotScrollable>()
                                                : std::make_unique<QScrollArea>());
    shown.wheel(-30);
    if (!c.notScrollable) {
      EXPECT_GT(shown.position(), 0) << c.name;
      continue;
    }
    EXPECT_EQ(shown.position(), 0) << c.name;
    // Swallowed even at the top, where there is nothing to scroll.
    EXPECT_TRUE(shown.wheel(30)) << c.name;
  }
}

TEST(NSScrollViewNotScrollable, CodeStillMovesTheContent) {
  ScrollAreaWithContent shown(std::make_unique<NSScrollViewNotScrollable>());
  shown.area->verticalScrollBar()->setValue(30);
  EXPECT_EQ(shown.position(), 30);
  shown.wheel(-30);
  EXPECT_EQ(shown.position(), 30);
}

}  // namespace
