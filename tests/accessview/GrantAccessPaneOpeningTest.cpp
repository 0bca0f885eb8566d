#include <gtest/gtest.h>

#include <QTest>
#include <QTextBrowser>

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "PanelSupport.h"
#include "ProbeFolders.h"
#include "accessview/DiskAccessExplanation.h"
#include "accessview/GrantAccessFactory.h"
#include "accessview/ZVGrantAccessVC.h"
#include "appstyle/PopupContentWindow.h"
#include "desktop/UserDatabase.h"

namespace {

// The Disk Access panel of this moment on screen, with the opening delay
// of the test; the explanation is hidden again afterwards.
class ShownPanel {
 public:
  // The delay is a static setting of the factory. The initialiser list reads the old value before
  // the body replaces it, and the new one is in force before the panel is made.
  explicit ShownPanel(std::chrono::milliseconds delay) : savedDelay_(GrantAccessFactory::paneOpeningDelay()) {
    GrantAccessFactory::setPaneOpeningDelay(delay);
    panel_ = GrantAccessFactory::generateGrantAccessVC();
    panel_->view()->resize(728, 371);
    panel_->view()->show();
  }
  // An explanation left open would make isShown() true from the start in the next pass or test,
  // and the checks on when it opens would prove nothing.
  ~ShownPanel() {
    DiskAccessExplanation::shared().hideItself();
    GrantAccessFactory::setPaneOpeningDelay(savedDelay_);
  }
  ZVGrantAccessVC& panel() const { return *panel_; }

 private:
  std::chrono::milliseconds savedDelay_;
  std::unique_ptr<ZVGrantAccessVC> panel_;
};

QString shownExplanation() { return DiskAccessExplanation::shared().textView()->toPlainText(); }

TEST(GrantAccessPaneOpening, TheButtonOpensTheExplanationAfterItsDelayAndRunsNothing) {
  // The helpers are declared ahead of the panel: defaults and folders are in place when it is
  // made, and all of them outlive it.
  FreshStandardDefaults defaults;
  configureSite(defaults, QStringLiteral("https://site.example"));
  ProbeFolders folders;
  folders.setBoth(ProbeFolders::State::missing);
  const FakeXdgOpen xdgOpen;
  const ShownPanel shown(std::chrono::milliseconds(50));
  ASSERT_TRUE(shown.panel().actionBtn()->isVisible());
  EXPECT_EQ(shown.panel().actionBtn()->alignment(), ButtonParagraphStyle::Alignment::center);

  QTest::mouseClick(shown.panel().actionBtn(), Qt::LeftButton);
  // The press returns before anything opens.
  EXPECT_FALSE(DiskAccessExplanation::shared().isShown());
  // The delay can only run out while events are processed, so the test spins the loop until the
  // explanation appears. The click itself is delivered synchronously.
  ASSERT_TRUE(processEventsUntil([] { return DiskAccessExplanation::shared().isShown(); }));
  EXPECT_NE(dynamic_cast<PopupContentWindow*>(DiskAccessExplanation::shared().window()), nullptr)
      << "a window in the application's own look";
  EXPECT_TRUE(shownExplanation().contains(QStringLiteral("administrator rights"))) << shownExplanation().toStdString();
  // Gives a wrongly started process time to leave its record; checked at once, an empty list would
  // mean little.
  QTest::qWait(50);
  EXPECT_TRUE(xdgOpen.runs().isEmpty()) << "no settings page or web page is opened";
}

TEST(GrantAccessPaneOpening, TheLinkOpensTheSameExplanationAtOnceWhateverTheState) {
  for (const ProbeFolders::State state : {ProbeFolders::State::missing, ProbeFolders::State::full}) {
    SCOPED_TRACE(state == ProbeFolders::State::full ? "every folder readable" : "other users' folders closed");
    FreshStandardDefaults defaults;
    configureSite(defaults, QStringLiteral("https://site.example"));
    ProbeFolders folders;
    folders.setBoth(state);
    const FakeXdgOpen xdgOpen;
    // With a delay of one hour, the check right after the click passes only if the link does not
    // go through the button's delay.
    const ShownPanel shown(std::chrono::hours(1));
    ASSERT_TRUE(shown.panel().instructionBtn()->isEnabled());
    QTest::mouseClick(shown.panel().instructionBtn(), Qt::LeftButton);
    EXPECT_TRUE(DiskAccessExplanation::shared().isShown());
    EXPECT_TRUE(shownExplanation().contains(UserDatabase::userName())) << shownExplanation().toStdString();
    // Holds in both directions: the passage about unread folders must be there when the probe
    // folders are missing, and must be absent when they can be read.
    EXPECT_EQ(shownExplanation().contains(QStringLiteral("stay unread")), state == ProbeFolders::State::missing);
    QTest::qWait(50);
    EXPECT_TRUE(xdgOpen.runs().isEmpty());
  }
}

TEST(GrantAccessPaneOpening, TheExplanationSaysWhatIsReadWhatStaysUnreadAndHowToReadIt) {
  const DiskAccessExplanation::Text closed = DiskAccessExplanation::text("Trevant", "ann", false);
  const QString paragraphs = closed.paragraphs.join(u'\n');
  EXPECT_TRUE(paragraphs.contains(QStringLiteral("as user \u201cann\u201d"))) << paragraphs.toStdString();
  EXPECT_TRUE(paragraphs.contains(QStringLiteral("root and of other users")));
  EXPECT_TRUE(paragraphs.contains(QStringLiteral("marks them as not readable")));
  ASSERT_EQ(closed.ways.size(), 2);
  EXPECT_TRUE(closed.ways[0].contains(QStringLiteral("Trevant with administrator rights from a terminal")));
  EXPECT_TRUE(closed.ways[1].contains(QStringLiteral("group")));

  // With true as the last argument there is nothing left to gain, so a single paragraph remains
  // and no ways are offered.
  const DiskAccessExplanation::Text open = DiskAccessExplanation::text("Trevant", "root", true);
  EXPECT_EQ(open.paragraphs.size(), 1);
  EXPECT_TRUE(open.paragraphs[0].contains(QStringLiteral("every folder")));
  EXPECT_TRUE(open.ways.isEmpty());
}

}  // namespace
