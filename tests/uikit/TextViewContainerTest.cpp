/*
 * Tests how the HTML text container measures and wraps its text, hands activated links to its
 * delegate and shows link tool tips, for the plain kind and for the one drawn without font
 * smoothing. Measuring depends on the order of calls: setHtml makes the size hint a one-line size,
 * and the resize and show that follow give the width to wrap to, which the next size hint uses.
 * Setting a text again drops that width.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolTip>
#include <memory>

#include "EventLoop.h"
#include "uikit/ZVTextViewContainer.h"
#include "uikit/ZVTextViewContainerDelegate.h"
#include "uikit/ZVUnsmoothableTextViewContainer.h"

namespace {

// The wrapping test needs this to be wider than 300 pixels on one line; shortening it could leave
// nothing to wrap.
const QString kLongText = QStringLiteral(
    "A text long enough to wrap over several lines once the container is given a width far below its one-line width.");

TEST(TextViewContainer, WrappingTextIsMeasuredOnOneLineThenForTheLaidOutWidth) {
  ZVTextViewContainer container;
  container.setHtml(kLongText, true);
  EXPECT_TRUE(container.usePreferredMaxLayoutWidth());
  const QSize oneLine = container.sizeHint();
  ASSERT_GT(oneLine.width(), 300);

  container.resize(300, oneLine.height());
  container.show();  // the layout pass comes with the first resize a shown view gets
  ASSERT_EQ(container.preferredMaxLayoutWidth(), 300.0);
  const QSize wrapped = container.sizeHint();
  EXPECT_LE(wrapped.width(), 300);
  EXPECT_GE(wrapped.height(), 2 * oneLine.height());
  // The hint after layout agrees with asking for that width directly.
  EXPECT_EQ(wrapped, container.sizeForWidth(300));

  // A new text starts over on one line.
  container.setHtml(kLongText, true);
  EXPECT_FALSE(container.preferredMaxLayoutWidth().has_value());
  EXPECT_EQ(container.sizeHint(), oneLine);
}

TEST(TextViewContainer, TextsThatDoNotWrapKeepTheirOneLineSize) {
  struct Case {
    QString html;
    bool wraps;
  };
  // The first text is long but set not to wrap; the second may wrap but has no text. Neither must
  // take a preferred width from the layout, even at 120 pixels.
  const Case cases[] = {{kLongText, false}, {QString(), true}};
  for (const Case& c : cases) {
    ZVTextViewContainer container;
    container.setHtml(c.html, c.wraps);
    EXPECT_FALSE(container.usePreferredMaxLayoutWidth());
    const QSize oneLine = container.sizeHint();
    container.resize(120, 40);
    container.show();
    EXPECT_FALSE(container.preferredMaxLayoutWidth().has_value());
    EXPECT_EQ(container.sizeHint(), oneLine);
  }
}

class RecordingDelegate : public ZVTextViewContainerDelegate {
 public:
  bool onZVTextViewContainer(ZVTextViewContainer&, const QUrl& link) override {
    links.push_back(link);
    return true;
  }
  std::vector<QUrl> links;
};

TEST(TextViewContainer, LinksGoToTheDelegate) {
  ZVTextViewContainer container;
  container.setHtml(QStringLiteral("<a href=\"https://example.invalid/x\">x</a>"), false);
  RecordingDelegate delegate;
  container.setDelegate(&delegate);
  // The signal is emitted by hand in place of a click, so this covers the way from the text view
  // to the delegate, not the hit test on the link.
  emit container.textView()->anchorClicked(QUrl(QStringLiteral("https://example.invalid/x")));
  ASSERT_EQ(delegate.links.size(), 1u);
  EXPECT_EQ(delegate.links[0], QUrl(QStringLiteral("https://example.invalid/x")));
  EXPECT_EQ(container.textView()->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(container.textView()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// Rests the pointer on the first character of the shown text and answers
// the tool tip that shows, if any.
QString toolTipOverFirstCharacter(ZVTextViewContainer& container) {
  QTextBrowser* view = container.textView();
  QTextCursor cursor(view->document());
  cursor.setPosition(1);
  // Position 1 lies just after the first character, so two pixels to the left of the cursor is on
  // that character.
  const QPoint point = view->cursorRect(cursor).center() - QPoint(2, 0);
  QHelpEvent event(QEvent::ToolTip, point, view->viewport()->mapToGlobal(point));
  // A tip left from an earlier call would otherwise be taken for this one's answer.
  QToolTip::hideText();
  // A tool tip fades out before it is gone.
  EXPECT_TRUE(processEventsUntil([] { return !QToolTip::isVisible(); }));
  QCoreApplication::sendEvent(view->viewport(), &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(TextViewContainer, RestingOnALinkShowsItsAddressUnlessSwitchedOff) {
  for (const bool unsmoothed : {false, true}) {
    SCOPED_TRACE(unsmoothed ? "unsmoothed" : "plain");
    std::unique_ptr<ZVTextViewContainer> container;
    if (unsmoothed) {
      container = std::make_unique<ZVUnsmoothableTextViewContainer>();
    } else {
      container = std::make_unique<ZVTextViewContainer>();
    }
    EXPECT_TRUE(container->displaysLinkToolTips());
    container->setHtml(QStringLiteral("<a href=\"https://example.invalid/more\">Learn More.</a> and plain words"),
                       false);
    // Sized to its hint, the container has room for the whole line, so the first character is in
    // view for the tool tip event.
    container->resize(container->sizeHint());
    container->show();
    EXPECT_EQ(toolTipOverFirstCharacter(*container), QStringLiteral("https://example.invalid/more"));

    // The switch must reach the inner text view as well, and work both ways on a container already
    // shown.
    container->setDisplaysLinkToolTips(false);
    EXPECT_FALSE(container->textView()->displaysLinkToolTips());
    EXPECT_EQ(toolTipOverFirstCharacter(*container), QString());
    container->setDisplaysLinkToolTips(true);
    EXPECT_EQ(toolTipOverFirstCharacter(*container), QStringLiteral("https://example.invalid/more"));
  }
}

TEST(TextViewContainer, TheUnsmoothedVariantDrawsItsTextWithoutFontSmoothingAndTakesNoFocus) {
  ZVUnsmoothableTextViewContainer unsmoothed;
  ZVTextViewContainer plain;
  for (ZVTextViewContainer* container : {static_cast<ZVTextViewContainer*>(&unsmoothed), &plain}) {
    container->setHtml(kLongText, true);
    container->resize(300, 60);
    // grab paints the container, so the checks below see the fonts as they are after drawing.
    container->grab();
  }
  EXPECT_TRUE(dynamic_cast<ZVUnsmoothableTextViewContainer::UneditableUnsmoothableTextView*>(unsmoothed.textView()));
  EXPECT_EQ(unsmoothed.textView()->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(unsmoothed.textView()->textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_TRUE(unsmoothed.textView()->document()->defaultFont().styleStrategy() & QFont::NoSubpixelAntialias);
  EXPECT_FALSE(plain.textView()->document()->defaultFont().styleStrategy() & QFont::NoSubpixelAntialias);
  // It measures and wraps as the plain one does.
  EXPECT_EQ(unsmoothed.sizeHint(), plain.sizeHint());
}

}  // namespace
