/*
 * Checks the parts the help illustrations are built from: a container with a round, clipped
 * content area and a badge, the gradient ring on top of it, and the third step with its icon and
 * shortened name. The container tests pass a config to configure() and compare the resulting
 * geometry, masks and images. Configuring the same container again has to replace the ring rather
 * than add another.
 */
#include "accessview/GAImageView.h"
#include "accessview/GAMagnifiedContainer.h"
#include "accessview/GAMagnifiedRing.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GAStyles.h"
#include "accessview/GAThirdStep.h"
#include "uikit/AttributedTextField.h"

#include <gtest/gtest.h>
#include <QPointer>

namespace {

struct BadgeCase {
  GAMagnifiedContainerTopContentType type;
  double side;
  const char* numberImage;  // null: no number badge
  bool checkMark;
};

class GAMagnifiedContainerBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(GAMagnifiedContainerBadge, ShowsTheNumberOrTheCheckMarkAtItsSize) {
  const BadgeCase& c = GetParam();
  GAMagnifiedContainer container;
  container.resize(170, 175);
  // Fields left unset keep their defaults, so this container has no content and the badge is
  // tested alone.
  GAMagnifiedContainerConfig config;
  config.topContentType = c.type;
  config.contentWidth = 150;
  config.topViewTopSpace = 7;
  container.configure(config);
  EXPECT_EQ(container.topViewWidthConstraint(), c.side);
  EXPECT_EQ(container.topViewHeightConstraint(), c.side);
  // The badge sits against the right edge, 7 from the top: in a container 170 wide, a side of 35
  // puts it at x = 135 and a side of 80 at x = 90.
  EXPECT_EQ(container.topContentView()->geometry(), QRect(int(170 - c.side), 7, int(c.side), int(c.side)));
  // The container is not shown, so isVisible would be false for either badge. isHidden still tells
  // which one was hidden on purpose.
  EXPECT_EQ(!container.topLabelImageView()->isHidden(), c.numberImage != nullptr);
  EXPECT_EQ(!container.topImageView()->isHidden(), c.checkMark);
  if (c.numberImage) {
    // Equal cache keys mean the very same icon, not one that merely looks alike, so the lookup
    // must hand out the same icon on each call.
    EXPECT_EQ(container.topLabelImageView()->image().cacheKey(),
              GAPackageImages::image(QString::fromLatin1(c.numberImage)).cacheKey());
  }
  if (c.checkMark) {
    EXPECT_EQ(container.topImageView()->image().cacheKey(),
              GAPackageImages::image(QStringLiteral("pref_ga_granted_check")).cacheKey());
  }
}

using Top = GAMagnifiedContainerTopContentType;
// Only labels 1 to 3 have a number image. Labels 0 and 4, just outside that range, keep the badge
// size of 35 but show nothing in it.
INSTANTIATE_TEST_SUITE_P(Badges, GAMagnifiedContainerBadge,
                         ::testing::Values(BadgeCase{Top::label(1), 35, "pref_ga_help1", false},
                                           BadgeCase{Top::label(2), 35, "pref_ga_help2", false},
                                           BadgeCase{Top::label(3), 35, "pref_ga_help3", false},
                                           BadgeCase{Top::label(0), 35, nullptr, false},
                                           BadgeCase{Top::label(4), 35, nullptr, false},
                                           BadgeCase{Top::image(), 80, nullptr, true}));

TEST(GAMagnifiedContainer, StartsWithNoBadgeAndNoContent) {
  GAMagnifiedContainer container;
  EXPECT_EQ(container.config().topContentType, Top::label(0));
  EXPECT_EQ(container.config().content, nullptr);
  EXPECT_TRUE(container.topLabelImageView()->isHidden());
  EXPECT_TRUE(container.topImageView()->isHidden());
}

TEST(GAMagnifiedContainer, PlacesARoundCircleWithTheContentUnderANewRingEachTime) {
  GAMagnifiedContainer container;
  container.resize(90, 80);
  auto* content = new QWidget;
  // The circle is placed from the right: 90 wide, less 74 for the circle and 14 for the last
  // value, leaves x = 2, and the 2 before it is the top. The second call below gives 150 - 120 - 0
  // = 30.
  container.configure({content, Top::label(1), 74, 0, 0, 2, 14});
  QWidget* circle = container.roundedBgView();
  EXPECT_EQ(circle->geometry(), QRect(2, 2, 74, 74));
  EXPECT_EQ(content->parentWidget(), circle);
  EXPECT_EQ(content->geometry(), circle->rect());
  // Round: the clip is the inscribed circle, so corners are outside it.
  EXPECT_FALSE(circle->mask().contains(QPoint(1, 1)));
  // The centre has to be inside as well; without this check a circle with no mask at all would
  // pass the corner test.
  EXPECT_TRUE(circle->mask().contains(QPoint(37, 37)));
  // A QPointer becomes null when its object is deleted, which is how the check after the second
  // configure can tell that the first ring is gone.
  QPointer<GAMagnifiedRing> firstRing = container.roundedBgViewGradient();
  ASSERT_TRUE(firstRing);
  EXPECT_EQ(firstRing->geometry(), circle->rect());
  // The ring lies above the content.
  EXPECT_EQ(circle->children().last(), firstRing.data());

  container.show();
  container.resize(150, 150);
  container.configure({content, Top::label(1), 120, 0, 0, 0, 0});
  EXPECT_EQ(circle->geometry(), QRect(30, 0, 120, 120));
  EXPECT_EQ(content->size(), QSize(120, 120));
  EXPECT_FALSE(circle->mask().contains(QPoint(3, 3)));
  EXPECT_TRUE(firstRing.isNull()) << "the previous ring stays behind";
  ASSERT_TRUE(container.roundedBgViewGradient());
  EXPECT_EQ(container.roundedBgViewGradient()->size(), QSize(120, 120));
  EXPECT_EQ(circle->findChildren<GAMagnifiedRing*>().size(), 1);
}

TEST(GAMagnifiedRing, RunsFromItsStartColourOnTheLeftToItsEndColourOnTheRight) {
  GAMagnifiedRing ringView;
  ringView.resize(120, 120);
  QImage ring(120, 120, QImage::Format_ARGB32_Premultiplied);
  ring.fill(Qt::transparent);
  // Draws without the window background, so pixels the ring does not touch stay transparent. The
  // check of the middle depends on it.
  ringView.render(&ring, QPoint(), QRegion(), QWidget::DrawChildren);
  // Both samples lie one pixel in from the edge at half height, where the ring is widest from side
  // to side and the gradient is at its ends.
  const QColor left = ring.pixelColor(1, 60);
  const QColor right = ring.pixelColor(118, 60);
  EXPECT_NEAR(left.redF(), GAStyles::ringStartColor().redF(), 0.03);
  EXPECT_NEAR(right.redF(), GAStyles::ringEndColor().redF(), 0.03);
  EXPECT_EQ(ring.pixelColor(60, 60).alpha(), 0) << "the middle stays clear";
}

TEST(GAThirdStep, CutsALongNameAtTheTailAndShowsTheGivenIcon) {
  GAThirdStep step;
  step.show();
  QPixmap pixmap(8, 8);
  pixmap.fill(Qt::red);
  const QIcon icon(pixmap);
  step.setConfig({QStringLiteral("Trevant"), icon});
  step.updateContent();
  EXPECT_EQ(step.titleLabel()->stringValue(), "Trevant");
  EXPECT_EQ(step.iconImageView()->image().cacheKey(), icon.cacheKey());
  ASSERT_TRUE(step.iconImageView()->shadow());
  EXPECT_EQ(step.iconImageView()->shadow()->offset, QPointF(0, -1));

  // Too long for the label on purpose, so that updateContent has to shorten it.
  const QString longName = QStringLiteral("Trevant Disk Space Analyser Professional Edition");
  step.setConfig({longName, icon});
  step.updateContent();
  const QString shown = step.titleLabel()->stringValue();
  ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // Without the closing ellipsis the rest must be the start of the name, which rules out a cut in
  // the middle or at the head.
  EXPECT_TRUE(longName.startsWith(shown.chopped(1)));
  // The shortened text has to fit the label; the extra pixel allows for rounding.
  EXPECT_LE(step.titleLabel()->naturalSize().width(), step.titleLabel()->width() + 1);
}

}  // namespace
