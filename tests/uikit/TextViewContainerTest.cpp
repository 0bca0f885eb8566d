#include <gtest/gtest.h>

#include <QTextBrowser>

#include "uikit/ZVTextViewContainer.h"
#include "uikit/ZVTextViewContainerDelegate.h"

namespace {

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
  emit container.textView()->anchorClicked(QUrl(QStringLiteral("https://example.invalid/x")));
  ASSERT_EQ(delegate.links.size(), 1u);
  EXPECT_EQ(delegate.links[0], QUrl(QStringLiteral("https://example.invalid/x")));
  EXPECT_EQ(container.textView()->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(container.textView()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

}  // namespace
