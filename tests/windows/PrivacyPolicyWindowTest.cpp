/*
 * Checks the privacy window from its wording to the finished, styled controller: what the two
 * buttons report, how the background view is swapped, how the window runs as a sheet, and which
 * look and links the factory gives it. Every test runs on fresh in-memory user defaults, because
 * the links depend on the SiteRootURL setting stored there. Presenter and factory hand out the
 * abstract controller, so the tests cast it to the concrete class to reach its views. Where links
 * matter, the setting is written first, then the factory is called, then the resulting document is
 * read.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/PopupWindowMainView.h"
#include "foundation/ProductIdentity.h"
#include "runtime/NotificationCenter.h"
#include "settings/UserDefaults.h"
#include "uikit/AttributedTextField.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/TabsSheets.h"
#include "uikit/ZVTextViewContainer.h"
#include "windows/PrivacyPolicyFactory.h"
#include "windows/PrivacyPolicyLocalizable.h"
#include "windows/PrivacyPolicyWindowControllerDelegate.h"
#include "windows/PrivacyPolicyWindowPresenterImpl.h"
#include "windows/ZVPrivacyPolicyBottomBarView.h"
#include "windows/ZVPrivacyPolicyWindowController.h"
#include "windows/ZVPrivacyPolicyWindowControllerLinks.h"

namespace {

// Keeps the decisions in order of arrival, so a test sees both their values and how often they
// came. The reporter is not owned and names only the latest sender.
struct RecordingDecisionDelegate : PrivacyPolicyWindowControllerDelegate {
  void privacyPolicyWindowUserDidDecisionTo(bool accepted, PrivacyPolicyWindowController& wc) override {
    decisions.push_back(accepted);
    reporter = &wc;
  }
  std::vector<bool> decisions;
  PrivacyPolicyWindowController* reporter = nullptr;
};

// Casts a reference, so a controller of another class throws std::bad_cast and fails the test
// instead of yielding a null pointer.
ZVPrivacyPolicyWindowController& concrete(PrivacyPolicyWindowController& wc) {
  return dynamic_cast<ZVPrivacyPolicyWindowController&>(wc);
}

// The text of the document's fragments that carry a link.
QStringList linkedTexts(const QTextDocument& document) {
  QStringList texts;
  // Goes through the blocks and their fragments in document order, so the result can be compared
  // with an ordered list. A fragment is a run of one character format: a link whose format changed
  // midway would give two entries.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isAnchor()) texts << it.fragment().text();
    }
  }
  return texts;
}

// Reads the format of the first character of the first match. charFormat() describes the character
// before the cursor, hence the step of one: "accepting" starts at 3 in the agreement text, and
// position 4 reads the character at 3. The text has to occur in the document, since a failed
// search starts at -1 and would lead to the format at position 0.
QTextCharFormat formatOfText(const QTextDocument& document, const QString& text) {
  QTextCursor found = document.find(text);
  // QTextCursor accepts only a non-const document. The cursor is used for reading alone, so the
  // document stays unchanged.
  QTextCursor inside(const_cast<QTextDocument*>(&document));
  inside.setPosition(found.selectionStart() + 1);
  return inside.charFormat();
}

// Installs a new store as the standard defaults before each test and another empty one afterwards,
// so a setting written by one test cannot reach the next.
class PrivacyPolicyWindow : public ::testing::Test {
 protected:
  PrivacyPolicyWindow() : defaults(std::make_shared<MemoryUserDefaults>()) { UserDefaults::setStandard(defaults); }
  ~PrivacyPolicyWindow() override { UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>()); }
  // The same object that was installed as standard, kept so that a test can write settings which
  // the code under test then reads.
  std::shared_ptr<MemoryUserDefaults> defaults;
};

TEST_F(PrivacyPolicyWindow, TextsKeepTheirSpellingAndLinkTags) {
  EXPECT_EQ(PrivacyPolicyLocalizable::quit(), QStringLiteral("Quit"));
  EXPECT_EQ(PrivacyPolicyLocalizable::accept(), QStringLiteral("Accept"));
  const QString text = PrivacyPolicyLocalizable::descriptionText();
  // U+0441 looks like a Latin c but compares unequal to it, so this check and the next one
  // together catch a respelling that the eye would miss.
  EXPECT_TRUE(text.contains(QStringLiteral("Privacy Poli\u0441y"))) << "the Cyrillic letter stays";
  EXPECT_FALSE(text.contains(QStringLiteral("Privacy Policy")));
  EXPECT_TRUE(text.startsWith(QStringLiteral("By accepting this message, you agree to our\n<privacyPolicyLinkTag>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<termsOfServiceLinkTag>Terms & Conditions</termsOfServiceLinkTag>.")));
}

TEST_F(PrivacyPolicyWindow, QuitAndAcceptReportFalseAndTrueEveryTime) {
  ZVPrivacyPolicyWindowController wc;
  // Without a delegate a press does nothing.
  QTest::mouseClick(wc.quitButton(), Qt::LeftButton);
  RecordingDecisionDelegate delegate;
  wc.setDelegate(&delegate);
  wc.window()->show();
  for (int round = 0; round < 2; ++round) {
    QTest::mouseClick(wc.quitButton(), Qt::LeftButton);
    QTest::mouseClick(wc.acceptButton(), Qt::LeftButton);
  }
  // Two rounds of Quit, then Accept. A press from before the delegate was set, had it been stored
  // and delivered later, would show as a fifth entry at the front. The second round also shows
  // that a decision leaves both buttons working.
  EXPECT_EQ(delegate.decisions, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(delegate.reporter, &wc);
  EXPECT_EQ(wc.quitButton()->title(), QStringLiteral("Quit"));
  EXPECT_EQ(wc.acceptButton()->title(), QStringLiteral("Accept"));
  EXPECT_FALSE(wc.buttonsTitleTextViewContainer()->isTextSelectionEnabled());
}

TEST_F(PrivacyPolicyWindow, BackgroundViewIsPlacedOnceAndReplacedCleanly) {
  ZVPrivacyPolicyWindowController wc;
  QWidget* container = wc.backgroundContainerView();
  // Gives the container another child, so that being lowest means something for the background
  // view. The container owns it.
  auto* sibling = new QWidget(container);
  ZVPrivacyPolicyWindowController::Configurator configurator;
  // QPointer becomes null when its widget is destroyed, which is how the end of the replaced view
  // is noticed below.
  QPointer<QWidget> first = new QWidget;
  configurator.backgroundView = first;
  wc.setConfigurator(configurator);
  ASSERT_EQ(first->parentWidget(), container);
  // Qt keeps sibling widgets in stacking order in children(), lowest first, so index 0 is the
  // bottom.
  EXPECT_EQ(container->children().indexOf(first), 0) << "below every other view of the container";

  // The same view again stays where it is.
  sibling->lower();
  wc.setConfigurator(configurator);
  EXPECT_EQ(first->parentWidget(), container);
  // lower() has put the sibling at 0 and the background view at 1. Placing the view a second time
  // would bring it back to 0, so 1 shows that it was left alone.
  EXPECT_EQ(container->children().indexOf(first), 1);

  QPointer<QWidget> second = new QWidget;
  configurator.backgroundView = second;
  wc.setConfigurator(configurator);
  EXPECT_EQ(second->parentWidget(), container);
  EXPECT_TRUE(first.isNull()) << "the replaced view is taken out and goes";
  EXPECT_EQ(wc.backgroundView(), second.data());
}

TEST_F(PrivacyPolicyWindow, PresenterShowsAsASheetAndEndsItOnEachDecision) {
  QWidget parent;
  parent.resize(600, 400);
  parent.show();
  PrivacyPolicyWindowPresenterImpl presenter;
  auto& wc = concrete(presenter.privacyPolicyWC());
  // As the controller's delegate, the presenter receives the button actions called below and
  // passes the decision on to the completion.
  EXPECT_EQ(wc.delegate(), &presenter);

  std::vector<bool> early;
  std::vector<bool> late;
  presenter.showAsSheetTo(&parent, [&](bool accepted) { early.push_back(accepted); });
  // Asked for again before any events have run. There must still be just one sheet to end, and
  // this completion takes the place of the first.
  presenter.showAsSheetTo(&parent, [&](bool accepted) { late.push_back(accepted); });
  // The result of the wait is not looked at, so the condition is checked again by the lines after
  // it.
  processEventsUntil([&] { return wc.window()->isVisible(); });
  ASSERT_EQ(Tabs::zv_topSheet(parent), wc.window());
  EXPECT_TRUE(wc.window()->isVisible());
  wc.acceptButtonAction();
  processEventsUntil([&] { return !Tabs::zv_hasAnySheet(parent); });
  EXPECT_FALSE(Tabs::zv_hasAnySheet(parent)) << "the decision ends the sheet";
  EXPECT_FALSE(wc.window()->isVisible());
  // The completion stays: a later decision reaches it again.
  wc.quitButtonAction();
  EXPECT_TRUE(early.empty()) << "the completion given last replaced the first";
  EXPECT_EQ(late, (std::vector<bool>{true, false}));
}

TEST_F(PrivacyPolicyWindow, WithoutAParentNothingIsShownButTheCompletionIsKept) {
  PrivacyPolicyWindowPresenterImpl presenter;
  auto& wc = concrete(presenter.privacyPolicyWC());
  int calls = 0;
  presenter.showAsSheetTo(nullptr, [&](bool) { ++calls; });
  // There is no condition to wait for when nothing should happen, so events run for a fixed time
  // in which a late sheet could still appear.
  processEventsFor(20);
  EXPECT_FALSE(wc.window()->isVisible());
  EXPECT_TRUE(static_cast<bool>(presenter.completion()));
  // A window that is no sheet is asked to close instead.
  int closeRequests = 0;
  NotificationObserverScope observers;
  // Observes only the object that belongs to this controller's window, so requests to close other
  // windows are not counted.
  observers.observe(
      Tabs::zv_shouldBeClosedNotification, [&](const Notification&) { ++closeRequests; },
      KeyWindowNotifications::object(wc.window()));
  wc.quitButtonAction();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(PrivacyPolicyWindow, FactoryGivesTheApplicationsLook) {
  const auto built = PrivacyPolicyFactory::generatePrivacyPolicy();
  auto& wc = concrete(*built);
  ASSERT_TRUE(wc.configurator().has_value());
  // The values are checked twice: here as the configurator stores them, and further down as the
  // views carry them, where 24 and 13 must turn up again as corner radius and top distance.
  const auto& c = *wc.configurator();
  EXPECT_EQ(c.windowCornerRadius, 24);
  EXPECT_EQ(c.descriptionTopDistance, 13);
  EXPECT_EQ(c.bottomBarOpacity, 1);
  EXPECT_EQ(c.centralBakgroundViewColor.alpha(), 0);
  EXPECT_EQ(c.bottomBakgroundViewColor, nsColor(FigmaColor::dark_3_24percents));
  EXPECT_EQ(c.separatorColor, nsColor(FigmaColor::dark_3_24percents));
  EXPECT_FALSE(c.bgImage.isNull());
  EXPECT_FALSE(c.separatorDrawBody);
  for (const auto* set : {&c.quitButtonImageSet, &c.acceptButtonImageSet}) {
    EXPECT_FALSE(set->image.isNull());
    EXPECT_FALSE(set->hoverImage.isNull());
    EXPECT_FALSE(set->alternativeImage.isNull());
  }
  // The cast gives null for a view of another class, and the assertion then stops the test before
  // the pointer is used.
  auto* background = qobject_cast<PopupWindowMainView*>(wc.backgroundView());
  ASSERT_NE(background, nullptr);
  EXPECT_FALSE(background->drawHeader());
  EXPECT_EQ(background->bgStyleType(), PopupWindowBackgroundStyle::style_2);

  // Button titles: Quit in style 1, Accept in style 6, both in colour 102.
  const struct {
    HoverCustomButton* button;
    FigmaTextStyle style;
  } buttons[] = {{wc.quitButton(), FigmaTextStyle::style1}, {wc.acceptButton(), FigmaTextStyle::style6}};
  for (const auto& b : buttons) {
    const CustomButtonStyle& style = *b.button->style();
    ASSERT_TRUE(style.font().has_value());
    // The expected size and weight come from attributes() for the same style, so a change to the
    // style itself does not break this test; giving a button the wrong style can.
    EXPECT_EQ(style.font()->pixelSize(), attributes(b.style).font->pixelSize());
    EXPECT_EQ(style.font()->weight(), attributes(b.style).font->weight());
    EXPECT_EQ(style.textColor(), nsColor(FigmaColor::text_main_100percents));
  }

  // Applied: the title, the rounded parts and the bottom bar.
  EXPECT_EQ(wc.titleLabel()->attributedStringValue().text, ProductIdentity::appName());
  EXPECT_EQ(wc.bottomBarColoredView()->cornerRadius(), 24);
  EXPECT_EQ(wc.bottomBarColoredView()->backgroundColor(), nsColor(FigmaColor::dark_3_24percents));
  EXPECT_EQ(wc.descriptionTopConstraintConstant(), 13);
  EXPECT_FALSE(wc.bgImageView()->pixmap().isNull());
}

TEST_F(PrivacyPolicyWindow, AgreementLinksExistOnlyWithTheSiteAndLookLikeLinks) {
  struct Case {
    QString siteRoot;
    QStringList links;
  };
  // An empty root and one with the ftp scheme give no links, while the https root gives both, in
  // the order of the text.
  const Case cases[] = {
      {QString(), {}},
      {QStringLiteral("ftp://example.test"), {}},
      {QStringLiteral("https://example.test"),
       {QStringLiteral("Privacy Poli\u0441y"), QStringLiteral("Terms & Conditions")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.siteRoot.toStdString());
    defaults->setValue(QStringLiteral("SiteRootURL"), c.siteRoot);
    // Built anew after the setting is written, so each document reflects the site root of its own
    // case.
    const auto built = PrivacyPolicyFactory::generatePrivacyPolicy();
    const QTextDocument& text = concrete(*built).buttonsTitleTextViewContainer()->text();
    EXPECT_TRUE(text.toPlainText().startsWith(QStringLiteral("By accepting this message, you agree to our")));
    EXPECT_EQ(linkedTexts(text), c.links);
    // Styled as links whether linked or not: style 24 in the link colour.
    const QTextCharFormat format = formatOfText(text, QStringLiteral("Terms"));
    EXPECT_EQ(format.foreground().color(), nsColor(FigmaColor::blue_link));
  }
  // The last case has left its https root in the defaults and this link is resolved against it, so
  // the order of the cases matters here.
  const auto privacy = ZVPrivacyPolicyWindowControllerLinks(ZVPrivacyPolicyWindowControllerLinks::Case::privacyPolicy);
  EXPECT_EQ(privacy.url(), QUrl(QStringLiteral("https://example.test/privacy-policy")));
}

TEST_F(PrivacyPolicyWindow, LinkTextAttributesGoOverTheLinks) {
  defaults->setValue(QStringLiteral("SiteRootURL"), QStringLiteral("https://example.test"));
  const auto built = PrivacyPolicyFactory::generatePrivacyPolicy();
  const QTextDocument& text = concrete(*built).buttonsTitleTextViewContainer()->text();
  const QTextCharFormat link = formatOfText(text, QStringLiteral("Terms"));
  // This word stands in the plain text before the links. Comparing it with a linked word shows
  // that the link look stays confined to the links.
  const QTextCharFormat plain = formatOfText(text, QStringLiteral("accepting"));
  const TextAttributes style10 = attributes(FigmaTextStyle::style10);
  EXPECT_EQ(link.font().pixelSize(), style10.font->pixelSize());
  EXPECT_EQ(link.font().weight(), style10.font->weight());
  EXPECT_EQ(link.foreground().color(), nsColor(FigmaColor::blue_link));
  EXPECT_EQ(TextAttributes::cursorIn(link), Qt::PointingHandCursor);
  EXPECT_EQ(plain.foreground().color(), nsColor(FigmaColor::text_caption1_92percents));
  // Plain text must carry no cursor at all, not merely a different one.
  EXPECT_FALSE(TextAttributes::cursorIn(plain).has_value());
}

}  // namespace
