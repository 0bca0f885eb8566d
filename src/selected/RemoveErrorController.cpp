/*
 * Builds a popover's text field once and fills it with styled, centred text whose length picks one
 * of two fixed widths. loadView() has to come before setDescription(), which sizes the field that
 * loadView() made.
 */
#include "selected/RemoveErrorController.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "selected/RemoveErrorPopoverContentView.h"
#include "uikit/AttributedTextField.h"

#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {

// Around the text inside the popover.
constexpr int kHorizontalMargin = 16;
constexpr int kVerticalMargin = 12;

// FigmaTextStyle 18 in the main text colour, centred.
void configureDescriptionStyler(MarkupTextStyler& styler) {
  styler.apply(FigmaTextStyle::style18, FigmaColor::text_main_100percents, MarkupTextStyler::DefaultTag());
  styler.setDefaultParagraphStyle(TextAlignment::center, MarkupTextStyler::DefaultTag());
}

}  // namespace

RemoveErrorController::RemoveErrorController(QObject* parent) : QObject(parent) {}

RemoveErrorController::~RemoveErrorController() {
  // A view that never made it into a popover is still ours.
  if (view_ && !view_->parent()) delete view_;
}

void RemoveErrorController::loadView() {
  if (view_) return;
  auto* view = new RemoveErrorPopoverContentView();
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(kHorizontalMargin, kVerticalMargin, kHorizontalMargin, kVerticalMargin);
  auto* field = new AttributedTextField(view);
  field->setObjectName(QStringLiteral("descriptionTextField"));
  field->setTextAlignment(Qt::AlignHCenter);
  layout->addWidget(field);
  view_ = view;
  descriptionTextField = field;
}

int RemoveErrorController::descriptionWidth() const {
  // setFixedWidth() sets the minimum and maximum alike, so the minimum is the chosen width; 0
  // without a field.
  return descriptionTextField ? descriptionTextField->minimumWidth() : 0;
}

void RemoveErrorController::setDescription(const QString& text) {
  const QString trimmed = trimmedDescription(text);
  MarkupTextStyler styler;
  configureDescriptionStyler(styler);
  // Without a field the text is dropped, not kept for a later loadView().
  if (descriptionTextField) {
    descriptionTextField->setAttributedStringValue(styler.convertString(styler.escape(trimmed)));
    // Measured on the unescaped text, so that characters added by escaping cannot push a short
    // text to the long width.
    descriptionTextField->setFixedWidth(descriptionWidthFor(trimmed));
  }
}

void RemoveErrorController::close() {
  // A view outside a popover is its own window, and is left alone.
  if (view_ && view_->window() != view_) view_->window()->close();
}

QString RemoveErrorController::trimmedDescription(const QString& text) {
  // "a\n\n" becomes "a"; a text of line feeds alone becomes empty.
  QString trimmed = text;
  while (trimmed.endsWith(QLatin1Char('\n'))) trimmed.chop(1);
  return trimmed;
}

int RemoveErrorController::descriptionWidthFor(const QString& trimmedText) {
  // 119 characters still give 250; 120 give 440.
  return userPerceivedLength(trimmedText) < kLongTextLength ? kShortWidth : kLongWidth;
}

int RemoveErrorController::userPerceivedLength(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  // The finder starts at 0 and each step ends one character: "ab" stops at 1 and 2, then gives -1,
  // so the count is 2. An empty text counts 0.
  int count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return count;
}
