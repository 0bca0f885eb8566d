/*
 * Checks how path cells create, measure, lay out and draw their component cells. Tables of
 * factories run the same steps over several cell classes and compare each with its expected
 * result. Drawing is observed in three ways: by counting pixels in an image, by a subclass that
 * notes its frames, and by a paint engine that notes texts and fonts. The arrow image belongs to
 * the PathElementCell class and not to one cell, so the test that sets it has to clear it again.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <functional>
#include <memory>
#include <typeinfo>

#include "QtMessages.h"
#include "RecordingPaintDevice.h"
#include "appstyle/BasicPathControl.h"
#include "appstyle/PathCellWithCustomSpacing.h"
#include "appstyle/PathColntrolCell.h"
#include "appstyle/PathComponentCell.h"
#include "appstyle/PathComponentCellWithCustomSpacing.h"
#include "appstyle/PathElementCell.h"
#include "appstyle/UnsmoothablePathCellWithCustomSpacing.h"

namespace {

using Cells = BasicPathCell::Cells;

// The size is given in pixels, so text widths do not vary with the screen's resolution as they
// would with a point size.
QFont testFont() {
  QFont font;
  font.setPixelSize(13);
  return font;
}

// Makes one cell of the given class per title, in order. The cells are held by unique_ptr, so the
// list is moved, not copied, into the path cell that will own them.
template <class Cell>
Cells cellsTitled(const QStringList& titles) {
  Cells cells;
  for (const QString& title : titles) {
    cells.push_back(std::make_unique<Cell>());
    cells.back()->setTitle(title);
  }
  return cells;
}

TEST(PathCells, EachPathCellMakesComponentCellsOfItsOwnClass) {
  struct Case {
    const char* name;
    // A factory and not a finished object, so that each row builds a fresh cell when its turn
    // comes.
    std::function<std::unique_ptr<BasicPathCell>()> make;
    const std::type_info& componentClass;
  };
  const Case cases[] = {
      {"PathCellWithCustomSpacing", [] { return std::make_unique<PathCellWithCustomSpacing>(); },
       typeid(PathComponentCellWithCustomSpacing)},
      {"PathColntrolCell", [] { return std::make_unique<PathColntrolCell>(); }, typeid(PathComponentCell)},
      {"UnsmoothablePathCellWithCustomSpacing",
       [] { return std::make_unique<UnsmoothablePathCellWithCustomSpacing>(); },
       typeid(PathComponentCellWithCustomSpacing)},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<BasicPathCell> cell = c.make();
    // Set before the titles, so the font check below shows that components created afterwards
    // carry the path cell's font.
    cell->setFont(testFont());
    cell->setComponentTitles({QStringLiteral("Documents"), QStringLiteral("a.txt")});
    ASSERT_EQ(cell->pathComponentCells().size(), 2u) << c.name;
    for (const auto& component : cell->pathComponentCells()) {
      // typeid applied to a reference to a polymorphic object gives its real class, where the
      // pointer would give just the pointer type.
      const auto& held = *component;
      EXPECT_EQ(typeid(held), c.componentClass) << c.name;
      EXPECT_EQ(component->font(), testFont()) << c.name;
    }
    EXPECT_EQ(cell->componentTitles(), (QStringList{QStringLiteral("Documents"), QStringLiteral("a.txt")})) << c.name;
  }
}

TEST(PathComponentCells, GeometryDiffersFromThePlainCellAsEachClassAsks) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<BasicPathComponentCell>()> make;
    QRectF titleChange;  // added to x, y, width, height
    QSizeF sizeChange;
  };
  // The numbers are differences from the plain cell, not absolute values. In the first row the
  // title starts 3 further left and 2 further down and is 4 wider, while the whole cell is 4
  // narrower and 4 higher.
  const Case cases[] = {
      {"PathComponentCellWithCustomSpacing", [] { return std::make_unique<PathComponentCellWithCustomSpacing>(); },
       QRectF(-3, 2, 4, 0), QSizeF(-4, 4)},
      {"PathComponentCell", [] { return std::make_unique<PathComponentCell>(); }, QRectF(0, 0, 0, 0), QSizeF(1, 0)},
      {"PathElementCell", [] { return std::make_unique<PathElementCell>(); }, QRectF(0, 0, 0, 0), QSizeF(5, 0)},
  };
  BasicPathComponentCell plain;
  plain.setTitle(QStringLiteral("Downloads"));
  plain.setFont(testFont());
  // The second bounds have a fractional, non-zero origin and another size, so a result that
  // ignores the position or holds for one size alone would show up.
  for (const QRectF bounds : {QRectF(0, 0, 120, 20), QRectF(37.5, 11, 80, 16)}) {
    const QRectF plainTitle = plain.titleRectForBounds(bounds);
    const QSizeF plainSize = plain.cellSizeForBounds(bounds);
    // A plain width of zero would mean the title was not measured, and the comparisons would prove
    // little.
    ASSERT_GT(plainSize.width(), 0);
    for (const Case& c : cases) {
      const std::unique_ptr<BasicPathComponentCell> cell = c.make();
      cell->setTitle(plain.title());
      cell->setFont(plain.font());
      const QRectF title = cell->titleRectForBounds(bounds);
      EXPECT_EQ(title, QRectF(plainTitle.x() + c.titleChange.x(), plainTitle.y() + c.titleChange.y(),
                              plainTitle.width() + c.titleChange.width(), plainTitle.height() + c.titleChange.height()))
          << c.name;
      EXPECT_EQ(cell->cellSizeForBounds(bounds), plainSize + c.sizeChange) << c.name;
    }
  }
  EXPECT_EQ(PathComponentCellWithCustomSpacing().customOffset(), 4.0);
}

TEST(PathElementCell, KnowsWhetherItIsFirstOrLastInItsPathControl) {
  BasicPathControl control;
  control.pathCell().setPathComponentCells(
      cellsTitled<PathElementCell>({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  // The control keeps ownership; the pointers below are borrowed and valid while its path cell
  // holds these components. The casts are sound because cellsTitled made every one a
  // PathElementCell.
  const Cells& cells = control.pathCell().pathComponentCells();
  const auto* first = static_cast<const PathElementCell*>(cells[0].get());
  const auto* middle = static_cast<const PathElementCell*>(cells[1].get());
  const auto* last = static_cast<const PathElementCell*>(cells[2].get());
  EXPECT_TRUE(first->isFirstinView(&control));
  EXPECT_FALSE(first->isLastinView(&control));
  EXPECT_FALSE(middle->isFirstinView(&control));
  EXPECT_FALSE(middle->isLastinView(&control));
  EXPECT_FALSE(last->isFirstinView(&control));
  EXPECT_TRUE(last->isLastinView(&control));

  BasicPathControl other;
  other.pathCell().setPathComponentCells(cellsTitled<PathElementCell>({QStringLiteral("a")}));
  EXPECT_FALSE(first->isFirstinView(&other)) << "a cell the control does not hold";
  const auto& only = *other.pathCell().pathComponentCells().front();
  // With a single element, the same cell is both first and last.
  EXPECT_TRUE(only.isFirstinView(&other) && only.isLastinView(&other));

  // A view that is not a path control has no first or last element, and neither does a null view;
  // both questions must answer false without failing.
  QWidget plainView;
  EXPECT_FALSE(first->isFirstinView(&plainView));
  EXPECT_FALSE(last->isLastinView(&plainView));
  EXPECT_FALSE(last->isLastinView(nullptr));
}

// Remembers the frames its title was drawn in.
class RecordingElementCell : public PathElementCell {
 public:
  explicit RecordingElementCell(std::vector<QRectF>& interiors) : interiors_(interiors) {}
  void drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const override {
    interiors_.push_back(frame);
    PathElementCell::drawInterior(painter, frame, view);
  }

 private:
  std::vector<QRectF>& interiors_;
};

// Counts the pixels in the area that are exactly opaque red. QRect's right() and bottom() are the
// last column and row inside it, hence the <=. The area must lie within the image.
int redPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == qRgb(255, 0, 0);
  }
  return count;
}

TEST(PathElementCell, DrawsTheArrowBeforeEveryElementButTheFirst) {
  QImage arrow(4, 6, QImage::Format_ARGB32_Premultiplied);
  arrow.fill(Qt::red);
  PathElementCell::setPathArrowImage(arrow);
  // Declared before the cells and the control, so it is still alive while they hold references to
  // it.
  std::vector<QRectF> interiors;
  Cells cells;
  for (const char* title : {"Home", "Pictures", "x.png"}) {
    cells.push_back(std::make_unique<RecordingElementCell>(interiors));
    cells.back()->setTitle(QString::fromLatin1(title));
  }
  BasicPathControl control;
  control.pathCell().setFont(testFont());
  control.pathCell().setPathComponentCells(std::move(cells));
  // Room on the left, where an arrow before the first element would show.
  const QRectF frame(20, 0, 380, 20);
  QImage canvas(400, 20, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setPen(Qt::black);
  control.pathCell().drawWithFrame(painter, frame, &control);
  // Ending the painter finishes the drawing before the pixels are read.
  painter.end();
  // Clears the shared arrow so that later tests do not draw it. This comes before the first
  // ASSERT, which could leave the test early.
  PathElementCell::setPathArrowImage(QImage());

  EXPECT_EQ(redPixels(canvas, canvas.rect()), 2 * 4 * 6) << "one arrow each for the second and third element";
  const Cells& held = control.pathCell().pathComponentCells();
  ASSERT_EQ(interiors.size(), 3u);
  for (size_t i = 0; i < held.size(); ++i) {
    const QRectF rect = control.pathCell().rectOfPathComponentCell(held[i].get(), frame);
    // The title is drawn 5 points to the right of the component's rectangle, for the first element
    // too, although it has no arrow. This agrees with the 5 points of extra width in the geometry
    // test.
    EXPECT_EQ(interiors[i], rect.translated(5, 0)) << i;
    if (i == 0) continue;
    // The arrow starts 5 left of the rectangle and is 4 wide, which leaves one pixel free before
    // it. Vertically it is centred: (20 - 6) / 2 = 7. Finding all 24 red pixels here, and 48 in
    // total, leaves none elsewhere.
    const QPoint arrowAt(qRound(rect.x()) - 5, (20 - 6) / 2);
    EXPECT_EQ(redPixels(canvas, QRect(arrowAt, QSize(4, 6))), 4 * 6) << i;
  }
}

// A path leads to its last component: where the bar is too narrow for all
// of them, the others give up their room first, from the root on, each
// down to a title of "…" and then altogether; the last keeps its width, or
// the whole bar when it alone is wider.
TEST(PathCells, ANarrowBarShortensTheAncestorsFromTheRootOnAndKeepsTheLastComponent) {
  BasicPathControl control;
  control.pathCell().setFont(testFont());
  control.pathCell().setComponentTitles({QStringLiteral("Home"), QStringLiteral("Pictures"),
                                         QStringLiteral("Holidays"), QStringLiteral("beach.png")});
  const Cells& cells = control.pathCell().pathComponentCells();
  const QFontMetricsF metrics(testFont());
  std::vector<qreal> natural;
  std::vector<qreal> shortest;
  for (const auto& cell : cells) {
    // Measured in bounds much wider than these short titles need. The shortest width swaps the
    // title's advance for that of the ellipsis and keeps the rest: a cell of 50 with a title of 40
    // and an ellipsis of 10 would come to 20.
    natural.push_back(cell->cellSizeForBounds(QRectF(0, 0, 1000, 20)).width());
    shortest.push_back(natural.back() - metrics.horizontalAdvance(cell->title()) +
                       metrics.horizontalAdvance(QStringLiteral("\u2026")));
  }
  const qreal all = natural[0] + natural[1] + natural[2] + natural[3];
  struct Case {
    const char* name;
    qreal width;
    std::vector<qreal> widths;
  };
  // The bar's width is computed from the measured cells, so the rows hold for whatever font is
  // installed. The second row needs "Home" to be able to lose ten points before it is down to its
  // dots.
  const Case cases[] = {
      {"room for all", all, natural},
      {"ten points short", all - 10, {natural[0] - 10, natural[1], natural[2], natural[3]}},
      {"room for the ancestors' dots", shortest[0] + shortest[1] + shortest[2] + natural[3], {shortest[0], shortest[1], shortest[2], natural[3]}},
      {"no room for the first one's dots", shortest[1] + shortest[2] + natural[3], {0, shortest[1], shortest[2], natural[3]}},
      {"narrower than the last", natural[3] - 5, {0, 0, 0, natural[3] - 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRectF frame(0, 0, c.width, 20);
    qreal x = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      const QRectF rect = control.pathCell().rectOfPathComponentCell(cells[i].get(), frame);
      EXPECT_NEAR(rect.width(), c.widths[i], 0.01) << i;
      // x adds up the expected widths, so the components must lie side by side without gaps. One
      // with width 0 still has a rectangle, at the place where the next begins.
      EXPECT_NEAR(rect.left(), x, 0.01) << i;
      x += c.widths[i];
    }
  }
}

// Takes note of the text it is given to draw and of its font.
class TextRecordingEngine : public QPaintEngine {
 public:
  struct Text {
    QString text;
    bool smoothed;
  };
  std::vector<Text> texts;

  // Claiming all features keeps QPainter from emulating what an engine lacks, so text arrives at
  // drawTextItem as text.
  TextRecordingEngine() : QPaintEngine(AllFeatures) {}
  // Must return true, or the painter would not become active and nothing would be recorded.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    // Smoothing counts as on unless the font's style strategy carries NoSubpixelAntialias.
    texts.push_back({item.text(), !(item.font().styleStrategy() & QFont::NoSubpixelAntialias)});
  }
  Type type() const override { return User; }
};

// A 400 by 20 point device that keeps the texts drawn on it.
class TextRecordingDevice : public RecordingPaintDevice<TextRecordingEngine> {
 public:
  TextRecordingDevice() : RecordingPaintDevice(400, 20) {}
};

TEST(PathCells, FontSmoothingIsOffExactlyWhereTheCellClassSaysSo) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<BasicPathCell>()> make;
    bool titlesSmoothed;
    bool separatorsSmoothed;
  };
  // Titles and separators are listed apart because the classes differ there: PathColntrolCell
  // turns smoothing off for its titles but not for the separator, while
  // UnsmoothablePathCellWithCustomSpacing does so for both.
  const Case cases[] = {
      {"BasicPathCell", [] { return std::make_unique<BasicPathCell>(); }, true, true},
      {"PathCellWithCustomSpacing", [] { return std::make_unique<PathCellWithCustomSpacing>(); }, true, true},
      {"PathColntrolCell", [] { return std::make_unique<PathColntrolCell>(); }, false, true},
      {"UnsmoothablePathCellWithCustomSpacing",
       [] { return std::make_unique<UnsmoothablePathCellWithCustomSpacing>(); }, false, false},
  };
  for (const Case& c : cases) {
    BasicPathControl control;
    control.setPathCell(c.make());
    control.pathCell().setFont(testFont());
    control.pathCell().setComponentTitles({QStringLiteral("Music"), QStringLiteral("song.ogg")});
    TextRecordingDevice device;
    QPainter painter(&device);
    control.pathCell().drawWithFrame(painter, QRectF(0, 0, 400, 20), &control);
    // Asked before end(), because an inactive painter has no font to report.
    EXPECT_FALSE(painter.font().styleStrategy() & QFont::NoSubpixelAntialias) << c.name << ": smoothing comes back";
    painter.end();
    int titles = 0;
    int separators = 0;
    for (const auto& text : device.engine.texts) {
      // Texts are told apart by the separator character, so the titles used here must not contain
      // it.
      const bool isSeparator = text.text.contains(QChar(0x203A));
      (isSeparator ? separators : titles) += 1;
      EXPECT_EQ(text.smoothed, isSeparator ? c.separatorsSmoothed : c.titlesSmoothed)
          << c.name << " " << text.text.toStdString();
    }
    // Without these counts the loop above would pass even if nothing had been drawn. Two titles
    // have one separator between them.
    EXPECT_EQ(titles, 2) << c.name;
    EXPECT_EQ(separators, 1) << c.name;
  }
}

TEST(PathCells, UnsmoothableDrawingWithoutAPainterDoesNothing) {
  const QRectF frame(0, 0, 200, 20);
  // Never begun on a device, so Qt logs a warning when drawing is attempted with it. An empty list
  // of warnings therefore shows that the cells returned before drawing.
  QPainter idle;
  PathColntrolCell controlCell;
  controlCell.setComponentTitles({QStringLiteral("Music")});
  UnsmoothablePathCellWithCustomSpacing unsmoothable;
  unsmoothable.setComponentTitles({QStringLiteral("Music"), QStringLiteral("song.ogg")});
  const QStringList warnings = qtMessagesDuring([&] {
    unsmoothable.drawWithFrame(idle, frame, nullptr);
    controlCell.pathComponentCells().front()->drawInterior(idle, frame, nullptr);
  });
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();

  // The counter-check: a plain cell does cause warnings with the same painter, so the empty list
  // above is not due to the capture missing them.
  BasicPathCell plain;
  plain.setComponentTitles({QStringLiteral("Music")});
  EXPECT_FALSE(qtMessagesDuring([&] { plain.drawWithFrame(idle, frame, nullptr); }).isEmpty())
      << "a plain cell would try to draw and be warned off";
}

}  // namespace
