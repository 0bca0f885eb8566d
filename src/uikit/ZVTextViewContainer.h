#pragma once

#include <QColor>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QWidget>
#include <optional>

#include "uikit/LinkToolTipTextView.h"
#include "uikit/ZVTextViewContainerSizeCalculator.h"

class ZVTextViewContainerDelegate;

// Shows a read-only styled text with clickable links and asks for exactly the
// size that text needs. A wrapping text (its word-wrap option on) is measured
// twice: first on one line, then, once a layout has given the container its
// width, for that width, so that its height follows the lines it wraps into.
// A text that does not wrap keeps its one-line size whatever the width.
// Resting the pointer on a link shows its address as a tool tip, unless
// that is switched off.
class ZVTextViewContainer : public QWidget {
  Q_OBJECT

 public:
  explicit ZVTextViewContainer(QWidget* parent = nullptr);
  ~ZVTextViewContainer() override;

  const std::optional<QColor>& bgColor() const { return bgColor_; }
  void setBgColor(std::optional<QColor> color);
  ZVTextViewContainerDelegate* delegate() const { return delegate_; }
  // Held weakly: the owner keeps it alive for as long as it is set.
  void setDelegate(ZVTextViewContainerDelegate* delegate) { delegate_ = delegate; }
  LinkToolTipTextView* textView() const { return textView_; }

  bool isTextSelectionEnabled() const { return textSelectionEnabled_; }
  void setTextSelectionEnabled(bool enabled);
  void disableTextSelection() { setTextSelectionEnabled(false); }

  // The text shown; the container keeps its own copy.
  const QTextDocument& text() const { return *textView_->document(); }
  void setText(const QTextDocument& text);
  // The look of link text, put over every link of the shown text and of
  // every text shown later.
  const QTextCharFormat& linkTextAttributes() const { return linkTextAttributes_; }
  void setLinkTextAttributes(const QTextCharFormat& attributes);
  // Plain-text and HTML conveniences for setText.
  void setHtml(const QString& html, bool wraps);

  bool displaysLinkToolTips() const { return displaysLinkToolTips_; }
  // Passed on to the text view only when it changes.
  void setDisplaysLinkToolTips(bool displays);

  bool usePreferredMaxLayoutWidth() const { return usePreferredMaxLayoutWidth_; }
  const std::optional<double>& preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void resetPreferredMaxLayoutWidth();
  // The size of the shown text laid out in `width`.
  QSize sizeForWidth(double width);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  // A text view of a subclass's own in place of the plain one; none keeps
  // the plain one.
  virtual LinkToolTipTextView* makeTextView() { return nullptr; }
  // Puts the subclass's text view, when it makes one, in place of the plain
  // one; its constructor calls it.
  void useTextViewOfSubclass();
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setUp();
  void layoutTextView();
  void linkClicked(const QUrl& link);
  void applyLinkTextAttributes();
  LinkToolTipTextView* textView_ = nullptr;
  bool displaysLinkToolTips_ = true;
  std::optional<QColor> bgColor_;
  ZVTextViewContainerDelegate* delegate_ = nullptr;
  mutable ZVTextViewContainerSizeCalculator sizeCalculator_;
  bool textSelectionEnabled_ = true;
  QTextCharFormat linkTextAttributes_;
  bool usePreferredMaxLayoutWidth_ = false;
  std::optional<double> preferredMaxLayoutWidth_;
};
