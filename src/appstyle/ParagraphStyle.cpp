/*
 * Translates a paragraph style into the forms Qt's text classes take, and carries it through
 * custom properties of a character format. textOption() and blockFormat() agree that only the word
 * and character wrapping modes break lines, while elideMode() tells where an unbroken line is cut.
 * writeTo() and readFrom() mirror each other, so a new field has to be added to both or it is lost
 * on the way.
 */
#include "appstyle/ParagraphStyle.h"

#include "appstyle/TextFormatProperty.h"

ParagraphStyle ParagraphStyle::defaultParagraphStyle() {
  return ParagraphStyle{};
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no argument.
Qt::Alignment ParagraphStyle::qtAlignment() const { return ::qtAlignment(alignment); }

QTextOption ParagraphStyle::textOption() const {
  QTextOption option(qtAlignment());
  switch (lineBreakMode) {
    case LineBreakMode::byWordWrapping:
      option.setWrapMode(QTextOption::WordWrap);
      break;
    case LineBreakMode::byCharWrapping:
      option.setWrapMode(QTextOption::WrapAnywhere);
      break;
    // The truncating modes, like any other that does not wrap, keep the paragraph on one line.
    default:
      option.setWrapMode(QTextOption::NoWrap);
      break;
  }
  return option;
}

QTextBlockFormat ParagraphStyle::blockFormat() const {
  QTextBlockFormat format;
  format.setAlignment(qtAlignment());
  // Only equal limits fix the height: 18 and 18 give exactly 18, whereas 18 and 24 give a minimum
  // of 18. A maximum on its own sets no line height.
  if (minimumLineHeight && maximumLineHeight && *minimumLineHeight == *maximumLineHeight) {
    format.setLineHeight(*minimumLineHeight, QTextBlockFormat::FixedHeight);
  } else if (minimumLineHeight) {
    format.setLineHeight(*minimumLineHeight, QTextBlockFormat::MinimumHeight);
  }
  if (lineBreakMode != LineBreakMode::byWordWrapping && lineBreakMode != LineBreakMode::byCharWrapping) {
    format.setNonBreakableLines(true);
  }
  return format;
}

Qt::TextElideMode ParagraphStyle::elideMode() const {
  switch (lineBreakMode) {
    case LineBreakMode::byTruncatingHead:
      return Qt::ElideLeft;
    case LineBreakMode::byTruncatingTail:
      return Qt::ElideRight;
    case LineBreakMode::byTruncatingMiddle:
      return Qt::ElideMiddle;
    default:
      return Qt::ElideNone;
  }
}

void ParagraphStyle::writeTo(QTextCharFormat& format) const {
  format.setProperty(ParagraphAlignmentProperty, static_cast<int>(alignment));
  format.setProperty(ParagraphLineBreakModeProperty, static_cast<int>(lineBreakMode));
  // Unset heights are left out, so that readFrom() can tell "not set" from 0.
  if (minimumLineHeight) {
    format.setProperty(ParagraphMinimumLineHeightProperty, *minimumLineHeight);
  }
  if (maximumLineHeight) {
    format.setProperty(ParagraphMaximumLineHeightProperty, *maximumLineHeight);
  }
  format.setProperty(ParagraphAllowsTighteningProperty, allowsDefaultTighteningForTruncation);
}

std::optional<ParagraphStyle> ParagraphStyle::readFrom(const QTextCharFormat& format) {
  // writeTo() sets the alignment in every case, so its absence means that the format carries no
  // style.
  if (!format.hasProperty(ParagraphAlignmentProperty)) {
    return std::nullopt;
  }
  ParagraphStyle style;
  style.alignment = static_cast<TextAlignment>(format.intProperty(ParagraphAlignmentProperty));
  style.lineBreakMode = static_cast<LineBreakMode>(format.intProperty(ParagraphLineBreakModeProperty));
  if (format.hasProperty(ParagraphMinimumLineHeightProperty)) {
    style.minimumLineHeight = format.doubleProperty(ParagraphMinimumLineHeightProperty);
  }
  if (format.hasProperty(ParagraphMaximumLineHeightProperty)) {
    style.maximumLineHeight = format.doubleProperty(ParagraphMaximumLineHeightProperty);
  }
  style.allowsDefaultTighteningForTruncation = format.boolProperty(ParagraphAllowsTighteningProperty);
  return style;
}
