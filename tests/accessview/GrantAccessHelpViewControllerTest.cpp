/*
 * Checks the settings pane illustration that the facade builds for three view types: the steps,
 * the granted confirmation and the bare miniature. The tests make a controller with illustration()
 * and read back which circle sits in which layout slot, what it contains and how it is measured.
 * Others cover the miniature's texts and images, the tab highlight and the search among
 * descendants. Scaling is checked on rendered pixels, by comparing a full and a scaled picture of
 * the same content.
 */
#include "accessview/GAFirstStep.h"
#include "accessview/GAHelpLayoutViewController.h"
#include "accessview/GAImageView.h"
#include "accessview/GAMagnifiedContainer.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GASecondStep.h"
#include "accessview/GASectionsTable.h"
#include "accessview/GASelectedTabView.h"
#include "accessview/GAThirdStep.h"
#include "accessview/GrantAccessHelpViewController.h"
#include "accessview/GrantFDAccessViewFacade.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLayout>
#include <QPixmap>
#include <memory>

namespace {

// A plain one-colour icon, so that two icons can be told apart by their pixels. The red one goes
// into the config; the granted test uses dark green for the running application.
QIcon filledIcon(Qt::GlobalColor color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// The facade hands out a plain QWidget pointer, which is cast to the controller and owned by the
// returned unique_ptr. The check is an EXPECT because googletest's fatal assertions work only in
// functions that return void.
std::unique_ptr<GrantAccessHelpViewController> illustration(GrantAccessHelpViewType type, bool useScale = false) {
  GrantAccessHelpViewConfig config{type, useScale, QStringLiteral("Trevant"), filledIcon(Qt::red)};
  QWidget* view = GrantFDAccessViewFacade::helpViewController(config);
  auto* controller = qobject_cast<GrantAccessHelpViewController*>(view);
  EXPECT_NE(controller, nullptr);
  return std::unique_ptr<GrantAccessHelpViewController>(controller);
}

// Searches only the direct children of the circle's round background. Null thus means that the
// circle holds no step of that type, which the granted and empty tests rely on.
template <class Step>
Step* stepIn(GAMagnifiedContainer* circle) {
  return circle->roundedBgView()->findChild<Step*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST(GrantAccessHelpViewController, StepsPutStepOneThreeTwoIntoTheSlotsWithNumberBadges) {
  const auto controller = illustration(GrantAccessHelpViewType::displaySteps);
  // Shown first, so that the layout has run before geometries are compared and positions are
  // mapped below.
  controller->show();
  GAHelpLayoutViewController* layout = controller->helpLayoutViewController();
  EXPECT_EQ(layout->viewType(), GrantAccessHelpViewType::displaySteps);
  EXPECT_FALSE(layout->isHidden());
  EXPECT_EQ(layout->geometry(), controller->rect());
  // Slot order 1-3-2: the second slot holds step 3, the third step 2.
  EXPECT_EQ(layout->firstView(), controller->firstHelp());
  EXPECT_EQ(layout->secondView(), controller->thirdHelp());
  EXPECT_EQ(layout->thirdView(), controller->secondHelp());
  EXPECT_NE(stepIn<GAFirstStep>(controller->firstHelp()), nullptr);
  EXPECT_NE(stepIn<GASecondStep>(controller->secondHelp()), nullptr);
  EXPECT_NE(stepIn<GAThirdStep>(controller->thirdHelp()), nullptr);

  // One row per circle. The badge carries the number of the step, not of the slot: the circle of
  // step 3 sits in the second slot and still shows 3.
  struct CircleExpectation {
    GAMagnifiedContainer* circle;
    int badge;
    double width, topTop, topRight, contentTop, contentRight;
  };
  for (const CircleExpectation& e : {CircleExpectation{controller->firstHelp(), 1, 74, 0, 0, 2, 14},
                                     CircleExpectation{controller->secondHelp(), 2, 120, 5, 3, 0, 0},
                                     CircleExpectation{controller->thirdHelp(), 3, 150, 7, 0, 0, 0}}) {
    SCOPED_TRACE(e.badge);
    EXPECT_EQ(e.circle->config().topContentType, GAMagnifiedContainerTopContentType::label(e.badge));
    EXPECT_EQ(e.circle->contentViewWidthConstraint(), e.width);
    EXPECT_EQ(e.circle->topViewTopConstraint(), e.topTop);
    EXPECT_EQ(e.circle->topViewRightConstraint(), e.topRight);
    EXPECT_EQ(e.circle->contentTopConstraint(), e.contentTop);
    EXPECT_EQ(e.circle->contentRightConstraint(), e.contentRight);
    EXPECT_FALSE(e.circle->topLabelImageView()->isHidden());
    EXPECT_TRUE(e.circle->topImageView()->isHidden());
    // The circle fits its slot.
    EXPECT_TRUE(e.circle->rect().contains(e.circle->roundedBgView()->geometry()))
        << e.circle->width() << "x" << e.circle->height() << " circle at " << e.circle->roundedBgView()->x() << "," << e.circle->roundedBgView()->y();
  }
  // The step-3 circle shows the config's name and icon.
  GAThirdStep* third = stepIn<GAThirdStep>(controller->thirdHelp());
  EXPECT_EQ(third->titleLabel()->stringValue(), "Trevant");
  // Copies of a QIcon share one cache key, so equal keys prove that the view holds the config's
  // own icon and not merely one that looks the same.
  EXPECT_EQ(third->iconImageView()->image().cacheKey(), controller->config().appIcon.cacheKey());
  // One layer for each filled slot: three here, one in the granted view and none in the empty one.
  EXPECT_EQ(layout->layers().size(), 3u);
  EXPECT_TRUE(controller->hasFirstStepTopContentToTopConstraint());
  // Maps the badge's corner into the controller's coordinates. A negative y would put it above the
  // top edge, where Qt clips child widgets.
  EXPECT_GE(controller->firstHelp()->topContentView()->mapTo(controller.get(), QPoint()).y(), 0);
}

// This test never calls show(), so slots, measures and shadow paths must be complete as soon as
// the facade returns.
TEST(GrantAccessHelpViewController, GrantedShowsOnlyTheApplicationWithTheCheckMarkAndItsOwnIcon) {
  // The window icon is shared by the whole application, so it is saved here and put back at the
  // end; later tests would otherwise run with the green one.
  const QIcon savedIcon = QApplication::windowIcon();
  const QIcon running = filledIcon(Qt::darkGreen);
  QApplication::setWindowIcon(running);
  const auto controller = illustration(GrantAccessHelpViewType::granted);
  GAHelpLayoutViewController* layout = controller->helpLayoutViewController();
  EXPECT_EQ(layout->viewType(), GrantAccessHelpViewType::granted);
  EXPECT_EQ(layout->firstView(), nullptr);
  EXPECT_EQ(layout->secondView(), controller->thirdHelp());
  EXPECT_EQ(layout->thirdView(), nullptr);
  GAMagnifiedContainer* circle = controller->thirdHelp();
  EXPECT_EQ(circle->config().topContentType, GAMagnifiedContainerTopContentType::image());
  EXPECT_EQ(circle->contentTopConstraint(), 24);
  EXPECT_EQ(circle->contentRightConstraint(), 19);
  EXPECT_EQ(circle->topViewWidthConstraint(), 80);
  // Asks isHidden(), the widget's own flag, because isVisible() stays false for as long as the
  // parents are not shown.
  EXPECT_FALSE(circle->topImageView()->isHidden());
  EXPECT_TRUE(circle->topLabelImageView()->isHidden());
  GAThirdStep* step = stepIn<GAThirdStep>(circle);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->titleLabel()->stringValue(), "Trevant");
  // The running application's icon, not the one the config carries.
  EXPECT_EQ(step->iconImageView()->image().pixmap(16, 16).toImage(), running.pixmap(16, 16).toImage());
  // The first circle still exists in this view; it just gets no step, and the layout has no view
  // in its first slot.
  EXPECT_EQ(stepIn<GAThirdStep>(controller->firstHelp()), nullptr);
  ASSERT_EQ(layout->layers().size(), 1u);
  // The granted shadow is 1/1.15 of the same slot's shadow with steps shown.
  const auto steps = illustration(GrantAccessHelpViewType::displaySteps);
  const QRectF grantedShadow = layout->secondViewShadowLayer()->shadowPath.boundingRect();
  const QRectF stepsShadow = steps->helpLayoutViewController()->secondViewShadowLayer()->shadowPath.boundingRect();
  // Multiplying the granted size by 1.15 must give the size with steps. The tolerance of 0.01
  // absorbs floating-point rounding.
  EXPECT_NEAR(grantedShadow.width() * 1.15, stepsShadow.width(), 0.01);
  EXPECT_NEAR(grantedShadow.height() * 1.15, stepsShadow.height(), 0.01);
  QApplication::setWindowIcon(savedIcon);
}

// The step circles exist here too, but stay without content, and the layout that would carry them
// is hidden. Only the miniature remains, with its Full Disk Access row selected.
TEST(GrantAccessHelpViewController, EmptyShowsTheBareMiniature) {
  const auto controller = illustration(GrantAccessHelpViewType::empty);
  GAHelpLayoutViewController* layout = controller->helpLayoutViewController();
  EXPECT_TRUE(layout->isHidden());
  EXPECT_EQ(layout->firstView(), nullptr);
  EXPECT_EQ(layout->secondView(), nullptr);
  EXPECT_TRUE(layout->layers().empty());
  EXPECT_EQ(stepIn<GAThirdStep>(controller->thirdHelp()), nullptr);
  EXPECT_FALSE(controller->hasFirstStepTopContentToTopConstraint());
  // The miniature itself is there.
  EXPECT_EQ(controller->sectionsTable()->parentWidget(), controller->leftContainerView());
  EXPECT_EQ(controller->sectionsTable()->selectedRow(), GASectionsTable::kFullDiskAccessRow);
}

TEST(GrantAccessHelpViewController, TheMiniatureTakesItsTextsAndStyleFromTheTable) {
  const auto controller = illustration(GrantAccessHelpViewType::displaySteps);
  QLayout* tabs = controller->tabsStackView()->layout();
  QStringList titles;
  // Reads the titles in layout order, which is also the order on screen. The cast expects each
  // item to be a text field.
  for (int index = 0; index < tabs->count(); ++index) {
    titles << qobject_cast<AttributedTextField*>(tabs->itemAt(index)->widget())->stringValue();
  }
  EXPECT_EQ(titles, QStringList({"General", "File Vault", "Firewall", "Privacy"}));
  // The highlight belongs to the last of the four tabs, the one titled "Privacy".
  EXPECT_EQ(controller->tabsBGView()->lastTab(), tabs->itemAt(3)->widget());
  EXPECT_EQ(controller->lockDescriptionLabel()->stringValue(), "Click the lock to make changes");
  EXPECT_EQ(controller->sectionDescriptionLabel()->stringValue(),
            "Allow the apps below to access data such as Mail, Messages, Safari, Home, Time Machine backups and "
            "certain administrative settings for all users on this Mac.");
  EXPECT_EQ(stepIn<GAFirstStep>(controller->firstHelp())->titleLabel()->stringValue(), "Privacy");
  EXPECT_EQ(stepIn<GASecondStep>(controller->secondHelp())->titleLabel()->stringValue(),
            "Click the lock to make changes");
  EXPECT_EQ(controller->bgLightView()->cornerRadius(), 10);
  EXPECT_EQ(controller->rightContainerView()->cornerRadius(), 4);
  EXPECT_EQ(controller->rightContainerView()->borderWidth(), 1);
  // Equal cache keys mean that asking for an image by name again gives the same shared image, not
  // a newly loaded copy.
  EXPECT_EQ(controller->lockImageView()->image().cacheKey(),
            GAPackageImages::image(QStringLiteral("pref_ga_lock_icon")).cacheKey());
  EXPECT_EQ(controller->rightPanelListBgImageView()->image().cacheKey(),
            GAPackageImages::image(QStringLiteral("pref_ga_appslist_bg")).cacheKey());
}

TEST(GrantAccessHelpViewController, TabsPastTheFourthAreEmptyAndNoTabsHighlightNothing) {
  const auto controller = illustration(GrantAccessHelpViewType::empty);
  // Not deleted here: addWidget() gives the field to the stack view, which deletes it along with
  // its other children.
  auto* fifth = new AttributedTextField;
  controller->tabsStackView()->layout()->addWidget(fifth);
  // Titles and highlight are refreshed by separate calls. The first gives the added tab its text,
  // empty because there are only four titles; the second makes it the last tab, so the highlight
  // moves to it even without a title.
  controller->updateTabTitles();
  controller->viewDidLayout();
  EXPECT_EQ(fifth->stringValue(), QString());
  EXPECT_EQ(controller->tabsBGView()->lastTab(), fifth);

  GASelectedTabView bare;
  EXPECT_TRUE(bare.highlightRect().isEmpty());
  // Declared after its parent and therefore destroyed before it. In the reverse order the parent
  // would try to delete a widget that lives on the stack.
  QWidget tab(&bare);
  tab.setGeometry(10, 2, 30, 9);
  bare.setLastTab(&tab);
  // The highlight is derived from the tab's rectangle but differs from it: x 10 becomes 13, y 2
  // becomes 1, the width 30 becomes 38 and the height 9 stays.
  EXPECT_EQ(bare.highlightRect(), QRectF(13, 1, 38, 9));
  EXPECT_EQ(bare.highlightCornerRadius(), 3);
  // One pixel less in height turns the radius from 3 to 0. setLastTab() is not called again, so
  // the radius must follow the tab's present geometry.
  tab.setGeometry(10, 2, 30, 8);
  EXPECT_EQ(bare.highlightCornerRadius(), 0);
}

TEST(GrantAccessHelpViewController, FindsAViewAmongDescendantsDepthFirst) {
  const auto controller = illustration(GrantAccessHelpViewType::empty);
  QWidget root;
  QWidget* branch = new QWidget(&root);
  // An unnamed widget lies between branch and leaf, so the leaf is three levels below the root and
  // a search of direct children would miss it. All of them are deleted with the root.
  QWidget* leaf = new QWidget(new QWidget(branch));
  QWidget stranger;
  EXPECT_TRUE(controller->view(root, *leaf));
  EXPECT_TRUE(controller->view(root, *branch));
  EXPECT_FALSE(controller->view(root, stranger));
  EXPECT_FALSE(controller->view(stranger, root)) << "a container without subviews";
}

// Both pictures have the same widget size and content; only what is drawn inside shrinks. The
// lower left corner stays put, which leaves empty space at the top and on the right.
TEST(GrantAccessHelpViewController, ScaleDrawsThePictureAt79PercentFromTheLowerLeft) {
  const auto full = illustration(GrantAccessHelpViewType::displaySteps, false);
  const auto scaled = illustration(GrantAccessHelpViewType::displaySteps, true);
  EXPECT_EQ(full->sublayerScale(), 1);
  EXPECT_DOUBLE_EQ(scaled->sublayerScale(), 0.79);
  QImage fullPicture(full->size(), QImage::Format_ARGB32_Premultiplied);
  // Starting from full transparency makes an alpha of 0 mean that nothing was drawn at that pixel.
  fullPicture.fill(Qt::transparent);
  // Only DrawChildren is passed. The default flags also paint the window background, which would
  // fill the transparent image and make the alpha checks useless.
  full->render(&fullPicture, QPoint(), QRegion(), QWidget::DrawChildren);
  QImage scaledPicture(scaled->size(), QImage::Format_ARGB32_Premultiplied);
  scaledPicture.fill(Qt::transparent);
  scaled->render(&scaledPicture, QPoint(), QRegion(), QWidget::DrawChildren);
  // The full picture's light background reaches the top right corner area;
  // the scaled one leaves the top and the right clear.
  EXPECT_GT(fullPicture.pixelColor(360, 30).alpha(), 0);
  EXPECT_EQ(scaledPicture.pixelColor(360, 30).alpha(), 0);
  // The scaled picture begins at y = 325·0.21 = 68.25, so a point at y 40 lies above it and must
  // be clear.
  EXPECT_EQ(scaledPicture.pixelColor(150, 40).alpha(), 0);
  // The sections list's selected row, scaled: y' = 325·0.21 + 0.79·y.
  const QPoint fullRow(20, 56 + 4 * 21 + 10);
  // With numbers: the row's point is (20, 150), since 56 + 84 + 10 = 150. Scaled, x is 15.8,
  // rounded to 16, and y is 68.25 + 118.5 = 186.75, rounded to 187. Both pixels must have the same
  // colour.
  const QPoint scaledRow(qRound(fullRow.x() * 0.79), qRound(325 * 0.21 + fullRow.y() * 0.79));
  EXPECT_EQ(scaledPicture.pixelColor(scaledRow).rgb(), fullPicture.pixelColor(fullRow).rgb());
}

}  // namespace
