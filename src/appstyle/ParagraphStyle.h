#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextOption>
#include <optional>

#include "uikit/TextAlignment.h"

// Layout of a paragraph: alignment, wrapping or truncation and line height.
// A view lays a styled text out with textOption() (QTextLayout) or
// blockFormat() (QTextDocument) and elides by elideMode().
struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::natural;
  LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
  std::optional<qreal> minimumLineHeight;
  std::optional<qreal> maximumLineHeight;
  bool allowsDefaultTighteningForTruncation = false;

  // The plain paragraph every style starts from: natural alignment, wrapping
  // at words, no fixed line height.
  static ParagraphStyle defaultParagraphStyle();

  Qt::Alignment qtAlignment() const;
  QTextOption textOption() const;
  QTextBlockFormat blockFormat() const;
  // Where a single line that is too long loses its text; Qt::ElideNone when
  // the paragraph wraps or clips instead.
  Qt::TextElideMode elideMode() const;

  // Carries the style in a character format, so that a view given only
  // formatted ranges can lay the paragraph out; readFrom() takes it back.
  void writeTo(QTextCharFormat& format) const;
  static std::optional<ParagraphStyle> readFrom(const QTextCharFormat& format);

  bool operator==(const ParagraphStyle&) const = default;
};
