/*
 * Drives the change from the review list to the results scene on a hand-set clock and compares
 * pictures, widgets and timings with expected values. A test calls showResults(), which hides the
 * real views and puts layer pictures in their place, then moves time with at() and reads opacities
 * and positions back. Layer values are asked for with an explicit time, while widget positions and
 * effects are read as the last tick left them. Later tests cover input that cannot be pictured,
 * the way back through hideResults() or the button, and resizes of the sheet.
 */
#include "appstyle/CancelButton.h"
#include "appstyle/SuccessRemoveResultsAnimationView.h"
#include "selected/RemoveAnimationContainer.h"
#include "uikit/AnimationLayer.h"
#include "uikit/LayerAnimationDriver.h"

#include "ManualAnimationClock.h"

#include <gtest/gtest.h>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

namespace {

// The clock starts away from zero, so a mix-up of offsets and absolute readings shows. Layer
// queries take absolute time (30 + offset), while at() takes the offset alone.
constexpr double kTransitionStart = 30;

// A sheet with a description line inside a header and an item list.
struct ResultTransitionFixture : ::testing::Test {
  // Members are destroyed in reverse order: the container goes first, then the sheet, then the
  // clock that the container was given. Keep this order when adding members.
  ManualAnimationClock clock{kTransitionStart};
  QWidget sheet;
  // This widget and the ones below are children of the sheet or of its header, so Qt deletes them
  // with the sheet and the raw pointers own nothing.
  QWidget* header = new QWidget(&sheet);
  QLabel* description = new QLabel(QStringLiteral("Removal successfully completed"), header);
  QWidget* list = new QWidget(&sheet);
  QWidget* bottomLeft = new QWidget(&sheet);
  QWidget* bottomRight = new QWidget(&sheet);
  std::unique_ptr<RemoveAnimationContainer> container;

  void SetUp() override {
    sheet.resize(600, 520);
    header->setGeometry(10, 5, 500, 50);
    // These coordinates are relative to the header, which itself sits at (10, 5). In the sheet the
    // description is therefore at (20, 10), the place expected of its picture.
    description->setGeometry(10, 5, 400, 30);
    list->setGeometry(20, 60, 560, 300);
    new QLabel(QStringLiteral("an item"), list);
    bottomLeft->setGeometry(20, 470, 100, 30);
    bottomRight->setGeometry(480, 470, 100, 30);
    sheet.show();
    container = std::make_unique<RemoveAnimationContainer>(clock, &sheet);
    // The view covers the whole sheet from (0, 0), so positions inside it equal sheet positions.
    // The expected picture frames rely on this.
    container->view()->setGeometry(sheet.rect());
    container->view()->show();
  }

  // Moves the clock to `time` after the start and lets the transition catch up.
  void at(double time) {
    // Setting the clock alone moves no widget. The tick has to follow, because the button's
    // position and the opacity effects are read from the widgets themselves.
    clock.set(kTransitionStart + time);
    container->layerDriver().tick();
  }
  // A widget without an opacity effect counts as fully opaque. The cast gives null both for no
  // effect and for an effect of another kind, so both end at 1.0.
  static double alphaOf(const QWidget* view) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
  }
  const AnimationLayer* picture(const QString& name) const {
    for (const auto& layer : container->rootLayer().sublayers()) {
      if (layer->name() == name) return layer.get();
    }
    return nullptr;
  }
  // The button rests centred, 24 pixels above the sheet's bottom edge. On the 520 high sheet a
  // button 30 pixels high would have its top at 520 - 30 - 24 = 466. It reads the current sizes,
  // so it holds for the sheet as it is when called.
  QPoint buttonRest() const {
    const QSize size = container->showDetailsButton->size();
    return QPoint((sheet.width() - size.width()) / 2, sheet.height() - size.height() - 24);
  }
};

TEST_F(ResultTransitionFixture, PicturesButtonAndFadedViewsFollowTheTimeline) {
  // The view that fades in starts out transparent, which gives the 0 expected of it in the first
  // samples. The view that fades out has no effect yet and so starts at 1.
  bottomRight->setGraphicsEffect(new QGraphicsOpacityEffect(bottomRight));
  static_cast<QGraphicsOpacityEffect*>(bottomRight->graphicsEffect())->setOpacity(0);
  container->showResults(list, description, {bottomLeft}, {bottomRight}, QStringLiteral("<b>1.2</b> MB"),
                         QStringLiteral("You just successfully removed 3 files"));

  EXPECT_TRUE(list->isHidden());
  EXPECT_TRUE(description->isHidden());
  // The order matters to the two lines below: the content view comes first, the description
  // second. The size is asserted because indexing a shorter vector would be undefined.
  ASSERT_EQ(container->viewsToHide().size(), 2u);
  EXPECT_EQ(container->viewsToHide()[0], list);
  EXPECT_EQ(container->viewsToHide()[1], description);
  EXPECT_EQ(container->showDetailsButton->title(), QStringLiteral("Show details"));
  ASSERT_TRUE(container->resultsAnimationView);
  EXPECT_DOUBLE_EQ(container->resultsAnimationView->showResultsDelay(), 0.01775216666666668);
  EXPECT_EQ(container->resultsAnimationView->rootLayer().sublayers().size(), 7u) << "the scene has started";

  // The description's picture lies below the list's, each where its view was.
  const auto& sublayers = container->rootLayer().sublayers();
  ASSERT_GE(sublayers.size(), 2u);
  EXPECT_EQ(sublayers[0]->name(), QStringLiteral("review and confirm"));
  EXPECT_EQ(sublayers[1]->name(), QStringLiteral("Image Layer"));
  const AnimationLayer& descriptionPicture = *sublayers[0];
  const AnimationLayer& listPicture = *sublayers[1];
  // The header's offset plus the description's own: 10 + 10 across and 5 + 5 down. A frame taken
  // relative to the header would give (10, 5) instead.
  EXPECT_EQ(descriptionPicture.presentedFrame(kTransitionStart), QRectF(20, 10, 400, 30));
  EXPECT_EQ(listPicture.presentedFrame(kTransitionStart), QRectF(20, 60, 560, 300));
  EXPECT_FALSE(descriptionPicture.contents().isNull());
  EXPECT_FALSE(listPicture.contents().isNull());

  // Both moments are counted from the same origin, which is subtracted to get offsets from the
  // transition's start: about 0.517 s for the slide and 0.982 s for the button.
  const double slide = 1.599484 - 1.0823288333333334;
  const double button = 2.064134 - 1.0823288333333334;
  const struct {
    double time;
    // A negative listOpacity means the list is not checked in that row. Its fade runs from
    // 0.334712 s for about 0.276 s, to about 0.611 s, so just before the slide at 0.516 s it has
    // some value in between. descriptionY is the top edge in the sheet, going from 10 up to -30
    // and passing -10 half way.
    double listOpacity, descriptionY, descriptionOpacity;
    // fadeOut is expected of the bottom left view and fadeIn of the bottom right one. Both are
    // compared outside the 0.39 s fade alone, so the values in the row at slide + 0.225 go
    // unchecked.
    double fadeOut, fadeIn;
    // buttonDrop is how many pixels the button still stands below its resting place. It falls from
    // 20 to 0 over 0.4 s while the opacity rises from 0 to 1, so 0.2 s in the row expects 10 and
    // 0.5.
    double buttonOpacity, buttonDrop;
  } samples[] = {
      {0, 1, 10, 1, 1, 0, 0, 20},
      {0.334712 + 0.2764858333333333 / 2, 0.5, 10, 1, 1, 0, 0, 20},
      // The list is still fading when the description starts to leave.
      {slide - 0.001, -1, 10, 1, 1, 0, 0, 20},
      {slide + 0.225, 0, -10, 0, 0, 1, 0, 20},
      {button - 0.001, 0, -30, 0, 0, 1, 0, 20},
      {button + 0.2, 0, -30, 0, 0, 1, 0.5, 10},
      {button + 0.4, 0, -30, 0, 0, 1, 1, 0},
      {5, 0, -30, 0, 0, 1, 1, 0},
  };
  for (const auto& s : samples) {
    at(s.time);
    const double time = kTransitionStart + s.time;
    const std::string when = "at " + std::to_string(s.time);
    if (s.listOpacity >= 0) {
      EXPECT_NEAR(listPicture.presentedValue(QStringLiteral("opacity"), time), s.listOpacity, 1e-3) << when;
    }
    EXPECT_NEAR(descriptionPicture.presentedFrame(time).top(), s.descriptionY, 0.5) << when;
    // Inside the description's fade of 0.311816 s the table holds no usable opacity, so the
    // comparison is left out there. The next test checks the middle of that fade.
    if (s.time < slide || s.time > slide + 0.311816) {
      EXPECT_NEAR(descriptionPicture.presentedValue(QStringLiteral("opacity"), time), s.descriptionOpacity, 1e-3)
          << when;
    }
    // Widget positions are whole pixels, while the animated value may fall between two. Rounding
    // can put it off by half a pixel, hence a tolerance just above 0.5.
    EXPECT_NEAR(container->showDetailsButton->pos().y(), buttonRest().y() + s.buttonDrop, 0.51) << when;
    EXPECT_EQ(container->showDetailsButton->pos().x(), buttonRest().x()) << when;
    EXPECT_NEAR(alphaOf(container->showDetailsButton), s.buttonOpacity, 1e-3) << when;
    if (s.time < slide || s.time >= slide + 0.39) {
      EXPECT_NEAR(alphaOf(bottomLeft), s.fadeOut, 1e-3) << when;
      EXPECT_NEAR(alphaOf(bottomRight), s.fadeIn, 1e-3) << when;
    }
  }
  // The last sample is at 5 s, long after the button's fade ends at about 1.38 s. A driver still
  // running here would keep ticking for nothing.
  EXPECT_FALSE(container->layerDriver().isRunning()) << "everything has come to rest";
}

TEST_F(ResultTransitionFixture, HalfWayTheFadedViewsMeetAndTheDescriptionIsHalfFaded) {
  container->showResults(list, description, {bottomLeft}, {}, QString(), QString());
  const double slide = 1.599484 - 1.0823288333333334;
  // The two fades start together but differ in length, so their middles differ: 0.195 s and about
  // 0.156 s after the slide. The clock stands at the later one, and the layer is still asked about
  // the earlier one by passing that time.
  at(slide + 0.39 / 2);
  EXPECT_NEAR(alphaOf(bottomLeft), 0.5, 1e-3);
  const AnimationLayer& descriptionPicture = *container->rootLayer().sublayers().at(0);
  EXPECT_NEAR(descriptionPicture.presentedValue(QStringLiteral("opacity"), kTransitionStart + slide + 0.311816 / 2),
              0.5, 1e-3);
}

TEST_F(ResultTransitionFixture, WithoutViewsToFadeNothingElseIsTouched) {
  container->showResults(list, description, {}, {}, QString(), QString());
  at(5);
  // The header is included because it holds the description: fading the parent instead of the
  // picture would leave an effect on it.
  for (const QWidget* view : {bottomLeft, bottomRight, header}) EXPECT_EQ(view->graphicsEffect(), nullptr);
  EXPECT_TRUE(list->isHidden());
  EXPECT_NEAR(alphaOf(container->showDetailsButton), 1, 1e-9);
}

TEST_F(ResultTransitionFixture, WhatCannotBePicturedStopsTheTransitionUnchanged) {
  QLabel orphan(QStringLiteral("no parent"));
  // The size is not empty, so the missing parent is what sets this view apart from a usable one.
  orphan.resize(200, 20);
  QWidget empty(&sheet);
  // A stack widget with a parent is fine here: it is destroyed before the fixture's sheet and
  // takes itself off the sheet's child list.
  empty.setGeometry(0, 0, 0, 0);
  const struct {
    const char* what;
    QWidget* content;
    QWidget* descriptionView;
  } cases[] = {
      {"no content view", nullptr, description},
      {"an empty content view", &empty, description},
      {"an empty description view", list, &empty},
      {"a description view without a parent", list, &orphan},
  };
  // Taken before the first call. The cases share one container, so something left behind by one
  // refusal would also show up in the next.
  const QPoint restingButton = container->showDetailsButton->pos();
  for (const auto& c : cases) {
    container->showResults(c.content, c.descriptionView, {bottomLeft}, {bottomRight}, QStringLiteral("1 MB"),
                           QStringLiteral("done"));
    // Running on to 5 s would bring out an animation that was scheduled despite the refusal, not
    // just one visible at once.
    at(5);
    EXPECT_FALSE(list->isHidden()) << c.what;
    EXPECT_FALSE(description->isHidden()) << c.what;
    EXPECT_TRUE(container->viewsToHide().empty()) << c.what;
    EXPECT_TRUE(container->rootLayer().sublayers().empty()) << c.what;
    EXPECT_TRUE(container->resultsAnimationView->rootLayer().sublayers().empty()) << c.what;
    EXPECT_EQ(container->showDetailsButton->graphicsEffect(), nullptr) << c.what;
    EXPECT_EQ(container->showDetailsButton->pos(), restingButton) << c.what;
    EXPECT_EQ(bottomLeft->graphicsEffect(), nullptr) << c.what;
  }
}

TEST_F(ResultTransitionFixture, ShowDetailsGivesTheSheetItsViewsBackAndCallsTheCompletionOnce) {
  int completions = 0;
  container->setHideAnimationCompletion([&completions] { ++completions; });
  container->showResults(list, description, {}, {}, QStringLiteral("1 MB"), QStringLiteral("done"));
  // By 2 s the button has finished fading in and stands at rest, so the click reaches it where the
  // user would see it.
  at(2);
  QTest::mouseClick(container->showDetailsButton, Qt::LeftButton);

  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(list->isHidden());
  EXPECT_FALSE(description->isHidden());
  EXPECT_EQ(container->view()->parentWidget(), nullptr) << "taken off the sheet";
  EXPECT_FALSE(container->view()->isVisible());
  EXPECT_TRUE(container->rootLayer().sublayers().empty()) << "the pictures went with it";
  EXPECT_EQ(container->viewsToHide().size(), 2u) << "the list is kept";
  EXPECT_TRUE(container->hideAnimationCompletion()) << "the completion stays set";
}

TEST_F(ResultTransitionFixture, HidingWithoutACompletionOnlyRestoresTheViews) {
  container->showResults(list, description, {}, {}, QString(), QString());
  // The clock has not moved, so the transition is cut off at its very start and the views must
  // come back all the same. No completion is set, and hiding has to cope with that.
  container->hideResults();
  EXPECT_FALSE(list->isHidden());
  EXPECT_FALSE(description->isHidden());
}

}  // namespace

// The sheet follows the window: whenever it is resized, during the scene
// or after it, the disc, the three lines and "Show details" are laid out
// across the new width and fitted into the new height, and none of them
// meets another.
TEST_F(ResultTransitionFixture, AfterResizesDuringTheSceneNothingMeetsAndAllStaysCentred) {
  // The steps build on each other: the same sheet is resized again and again, so the second one
  // shrinks it from 1000 by 700 and not from the fixture's 600 by 520.
  const struct {
    const char* name;
    double resizeAt;
    QSize to;
  } steps[] = {
      {"widened while the disc grows", 1.0, QSize(1000, 700)},
      {"narrowed and lowered while the title comes in", 1.8, QSize(520, 420)},
      {"lowered to the least window's sheet while the size line comes in", 2.4, QSize(560, 380)},
      {"taller again after the scene", 4.0, QSize(820, 560)},
  };
  container->showResults(list, description, {}, {}, QStringLiteral("<b>43.2</b> MB"),
                         QStringLiteral("You just successfully removed 3 files"));
  EXPECT_EQ(container->resultsAnimationView->textOfLayer(QStringLiteral("congratulations")).text,
            QStringLiteral("Congratulations!"))
      << "the review sheet's own words";
  const SuccessRemoveResultsAnimationView& scene = *container->resultsAnimationView;
  const QStringList layers = {QStringLiteral("circle bg"), QStringLiteral("congratulations"),
                              QStringLiteral("youJustSuccesfullyRemovedLayer"), QStringLiteral("removed size")};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    at(step.resizeAt);
    sheet.resize(step.to);
    // The test resizes the view by hand, since the fixture puts no layout on the sheet. The tick
    // just after lets the running scene take up the new size.
    container->view()->setGeometry(sheet.rect());
    at(step.resizeAt + 0.01);
    const double middle = container->view()->width() / 2.0;
    EXPECT_NEAR(scene.drawnRect(layers[0], kTransitionStart + step.resizeAt).center().x(), middle, 1)
        << "the disc follows the resize at once";

    at(5);
    const double end = kTransitionStart + 5;
    std::vector<std::pair<QString, QRectF>> shown;
    for (const QString& name : layers) {
      const QRectF rect = scene.drawnRect(name, end);
      // An empty rectangle intersects nothing, so the overlap check further down would pass
      // without having tested this layer.
      ASSERT_FALSE(rect.isEmpty()) << name.toStdString();
      EXPECT_NEAR(rect.center().x(), middle, 1) << name.toStdString();
      shown.emplace_back(name, rect);
    }
    const QRect button = container->showDetailsButton->geometry();
    // QRect's centre is a whole pixel computed from an inclusive right edge. A button 100 wide at
    // x 450 in a 1000 wide view has its centre at (450 + 549) / 2 = 499 and not 500, which the
    // tolerance of 1 allows.
    EXPECT_NEAR(button.center().x(), middle, 1);
    shown.emplace_back(QStringLiteral("Show details"), QRectF(button));
    const QRectF room(container->view()->rect());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(room.contains(shown[i].second)) << shown[i].first.toStdString() << " lies inside the sheet";
      // Starting at i + 1 compares each pair once and no rectangle with itself: four layers and
      // the button make ten pairs.
      for (size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
            << shown[i].first.toStdString() << " meets " << shown[j].first.toStdString();
      }
    }
  }
}
