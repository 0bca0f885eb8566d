/*
 * Shows a rich-text document in an embedded text view and keeps the size hint in step with it.
 * setText copies the document in, puts the link look on the copy and forgets the remembered width,
 * so the next size hint is the one-line size. When a layout then resizes the container, the new
 * width is recorded and a second measurement is requested. Sizes come from the separate
 * calculator, not from the text view itself.
 */
#include "uikit/ZVTextViewContainer.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>

#include "desktop/DesktopOpener.h"
#include "uikit/UneditableTextView.h"
#include "uikit/ZVTextViewContainerDelegate.h"

namespace {

// An empty text counts as not wrapping whatever its option says, and so do NoWrap and ManualWrap.
bool wraps(const QTextDocument& text) {
  if (text.isEmpty()) return false;
  const QTextOption::WrapMode mode = text.defaultTextOption().wrapMode();
  return mode == QTextOption::WordWrap || mode == QTextOption::WrapAnywhere ||
         mode == QTextOption::WrapAtWordBoundaryOrAnywhere;
}

}  // namespace

ZVTextViewContainer::ZVTextViewContainer(QWidget* parent) : QWidget(parent) {
  textView_ = new UneditableTextView(this);
  textView_->setGeometry(0, 0, 1, 1);
  setUp();
}

// The text view is a child, deleted only later by the QWidget base; its signals are cut first so
// that none reaches a container whose own members are gone.
ZVTextViewContainer::~ZVTextViewContainer() {
  if (textView_) disconnect(textView_, nullptr, this, nullptr);
}

// A virtual call in the base constructor cannot reach an override, hence this second step from the
// subclass's constructor. Any text set earlier goes with the deleted view.
void ZVTextViewContainer::useTextViewOfSubclass() {
  LinkToolTipTextView* made = makeTextView();
  if (!made) return;
  delete textView_;
  textView_ = made;
  UneditableTextView::makeUneditable(*textView_);
  textView_->setGeometry(0, 0, 1, 1);
  setUp();
  // The new view has to be told here, since setDisplaysLinkToolTips returns early when the value
  // has not changed.
  textView_->setDisplaysLinkToolTips(displaysLinkToolTips_);
}

void ZVTextViewContainer::setDisplaysLinkToolTips(bool displays) {
  if (displays == displaysLinkToolTips_) return;
  displaysLinkToolTips_ = displays;
  textView_->setDisplaysLinkToolTips(displays);
}

void ZVTextViewContainer::setUp() {
  textView_->setParent(this);
  textView_->move(0, 0);
  connect(textView_, &QTextBrowser::anchorClicked, this, &ZVTextViewContainer::linkClicked);
  QPalette palette = textView_->palette();
  palette.setColor(QPalette::Link, Qt::blue);
  textView_->setPalette(palette);
  // A view that has just been given a new parent stays hidden until it is shown.
  textView_->show();
}

void ZVTextViewContainer::setBgColor(std::optional<QColor> color) {
  bgColor_ = std::move(color);
  update();
}

void ZVTextViewContainer::setTextSelectionEnabled(bool enabled) { textSelectionEnabled_ = enabled; }

void ZVTextViewContainer::setText(const QTextDocument& text) {
  usePreferredMaxLayoutWidth_ = wraps(text);
  QTextDocument* shown = text.clone(textView_);
  // The calculator measures with a margin of 0 too; with any other margin here the text would not
  // fit the size asked for.
  shown->setDocumentMargin(0);
  textView_->setDocument(shown);
  applyLinkTextAttributes();
  textView_->setLineWrapMode(usePreferredMaxLayoutWidth_ ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  resetPreferredMaxLayoutWidth();
}

void ZVTextViewContainer::setLinkTextAttributes(const QTextCharFormat& attributes) {
  linkTextAttributes_ = attributes;
  applyLinkTextAttributes();
}

// An empty format changes nothing, so links formatted earlier keep their look.
void ZVTextViewContainer::applyLinkTextAttributes() {
  if (linkTextAttributes_.isEmpty()) return;
  QTextDocument* document = textView_->document();
  // The link ranges first: merging formats splits and joins fragments.
  QList<std::pair<int, int>> links;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().isAnchor()) links.append({fragment.position(), fragment.length()});
    }
  }
  QTextCursor cursor(document);
  // Merging a format moves no characters, so the collected positions stay valid: a link of 4
  // characters at 10 is selected from 10 to 14.
  for (const auto& [position, length] : links) {
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(linkTextAttributes_);
  }
}

void ZVTextViewContainer::setHtml(const QString& html, bool wrapping) {
  QTextDocument text;
  text.setHtml(html);
  QTextOption option = text.defaultTextOption();
  // setText learns whether to wrap from this option alone.
  option.setWrapMode(wrapping ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  text.setDefaultTextOption(option);
  text.setDefaultFont(font());
  setText(text);
}

void ZVTextViewContainer::resetPreferredMaxLayoutWidth() {
  preferredMaxLayoutWidth_.reset();
  updateGeometry();
}

QSize ZVTextViewContainer::sizeForWidth(double width) { return sizeCalculator_.sizeOfText(text(), width); }

QSize ZVTextViewContainer::sizeHint() const {
  return sizeCalculator_.sizeOfText(*textView_->document(), preferredMaxLayoutWidth_);
}

void ZVTextViewContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTextView();
}

void ZVTextViewContainer::layoutTextView() {
  bool widthChanged = false;
  // An empty width differs from every number, so the first layout after setText is always
  // recorded. If a text 300 wide on one line gets 120, then 120 is stored and the next size hint
  // is measured for it; a repeated 120 requests nothing, which ends the cycle.
  if (usePreferredMaxLayoutWidth_ && preferredMaxLayoutWidth_ != double(width())) {
    preferredMaxLayoutWidth_ = width();
    widthChanged = true;
  }
  textView_->setGeometry(rect());
  // The second pass: the size for the width the layout gave.
  if (widthChanged) updateGeometry();
}

void ZVTextViewContainer::paintEvent(QPaintEvent* event) {
  if (!bgColor_) return;
  QPainter painter(this);
  painter.fillRect(event->rect(), *bgColor_);
}

void ZVTextViewContainer::linkClicked(const QUrl& link) {
  if (delegate_ && delegate_->onZVTextViewContainer(*this, link)) return;
  DesktopOpener::open(link);
}
