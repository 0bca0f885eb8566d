/*
 * Builds the ready text stylers of several screens and keeps one shared instance of each. A getter
 * or setter goes through slot(), which finds the preset's place in a static array and, while that
 * place is empty, fills it with makeStyler(lookOf(preset)). lookOf() holds the design values and
 * makeStyler() turns them into calls on a MarkupTextStyler, so a change of look belongs in the
 * former. The getters hand out the shared object itself, so restyling it through the returned
 * pointer is seen by its other holders; MarkupTextStyler::copy() gives a separate one.
 */
#include "appstyle/MarkupTextStylerPresets.h"

#include "appstyle/FontsFactory.h"
#include "uikit/ColorExtra.h"
#include "uikit/FontLookup.h"

#include <array>

namespace {

using FontName = FontsFactory::FontName;
const QString kBoldTag = QStringLiteral("b");

// The look of one preset as plain values. lookOf() fills it by position, so the order of the
// fields must match the braces there.
struct PresetLook {
  TextAlignment alignment;
  LineBreakMode lineBreakMode;
  // Without a colour makeStyler() sets none, and the text keeps whatever a new styler starts with.
  std::optional<QColor> color;
  QFont font;
  // The bold font and colour are independent: a preset may change the font of the "b" tag and
  // leave its colour to the whole text's style.
  std::optional<QFont> boldFont;
  std::optional<QColor> boldColor;
};

std::shared_ptr<MarkupTextStyler> makeStyler(const PresetLook& look) {
  ParagraphStyle paragraph = MarkupTextStylerPresets::defaultParagraph();
  paragraph.alignment = look.alignment;
  paragraph.lineBreakMode = look.lineBreakMode;

  // Read once, when the styler is built: a later setDefaultTag() does not move the style of a
  // preset that already exists.
  const QString tag = MarkupTextStyler::DefaultTag();
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->setParagraphStyle(paragraph, tag);
  if (look.color) {
    styler->setForegroundColor(*look.color, tag);
  }
  styler->setFont(look.font, tag);
  if (look.boldColor) {
    styler->setForegroundColor(*look.boldColor, kBoldTag);
  }
  if (look.boldFont) {
    styler->setFont(*look.boldFont, kBoldTag);
  }
  return styler;
}

QFont named(FontName name, double size) {
  return FontsFactory::shared().font(name, size);
}

// The values serve as indexes into the array in slot(), so they must stay consecutive from zero.
enum class Preset {
  bottomBarStatusLabel,
  grandAccess,
  rateDialogRemindMeLater,
  welcomeScreenLabelUnderTitle,
  welcomeScreenClickConfirm,
  supportedDocumentTypesName,
};
// Must equal the number of enumerators above. With a smaller count slot() would index past the end
// of its array.
constexpr size_t kPresetCount = 6;

PresetLook lookOf(Preset preset) {
  switch (preset) {
    case Preset::bottomBarStatusLabel:
      return {TextAlignment::right, LineBreakMode::byTruncatingTail, ColorExtra::commonTextColor(),
              named(FontName::HelveticaNeueLight, 18), named(FontName::HelveticaNeueMedium, 18),
              ColorExtra::colorWithHexString(QStringLiteral("#2A598B"))};
    // These two share a look but not a styler: each has its own slot, so replacing one leaves the
    // other as it was.
    case Preset::grandAccess:
    case Preset::welcomeScreenLabelUnderTitle:
      return {TextAlignment::center, LineBreakMode::byTruncatingTail, ColorExtra::welcomeTextColor(),
              named(FontName::HelveticaNeue, 18), named(FontName::HelveticaNeueMedium, 18), std::nullopt};
    case Preset::rateDialogRemindMeLater:
      return {TextAlignment::center, LineBreakMode::byTruncatingTail,
              ColorExtra::colorWithHexString(QStringLiteral("4d5ab8")), FontLookup::systemFont(16), std::nullopt,
              std::nullopt};
    case Preset::welcomeScreenClickConfirm:
      return {TextAlignment::center, LineBreakMode::byWordWrapping, std::nullopt, named(FontName::HelveticaNeue, 14),
              named(FontName::HelveticaNeueMedium, 14), std::nullopt};
    // Leaves the switch for the return below it. A new enumerator without a case of its own would
    // get this look too.
    case Preset::supportedDocumentTypesName:
      break;
  }
  return {TextAlignment::left, LineBreakMode::byTruncatingTail, ColorExtra::fileSizeDescriptionLabelsColor(),
          named(FontName::systemMedium, 13), named(FontName::boldSystem, 13), std::nullopt};
}

// The shared styler of one preset, built on first use.
std::shared_ptr<MarkupTextStyler>& slot(Preset preset) {
  static std::array<std::shared_ptr<MarkupTextStyler>, kPresetCount> stylers;
  // A reference into the array, so that the setters can assign through what slot() returns.
  std::shared_ptr<MarkupTextStyler>& styler = stylers[static_cast<size_t>(preset)];
  // Also true after a setter stored a null pointer: the next reader then gets a freshly built
  // default styler.
  if (!styler) {
    styler = makeStyler(lookOf(preset));
  }
  return styler;
}

}  // namespace

ParagraphStyle MarkupTextStylerPresets::defaultParagraph() {
  ParagraphStyle style = ParagraphStyle::defaultParagraphStyle();
  style.allowsDefaultTighteningForTruncation = false;
  return style;
}

std::shared_ptr<MarkupTextStyler> MarkupTextStylerPresets::bottomBarStatusLabel() {
  return slot(Preset::bottomBarStatusLabel);
}

void MarkupTextStylerPresets::setBottomBarStatusLabel(std::shared_ptr<MarkupTextStyler> styler) {
  // Replaces the pointer, not the styler behind it: whoever took the earlier one keeps it alive
  // and unchanged. On a first use slot() builds the default just before it is replaced.
  slot(Preset::bottomBarStatusLabel) = std::move(styler);
}

std::shared_ptr<MarkupTextStyler> MarkupTextStylerPresets::grandAccessMarkupTextStyler() {
  return slot(Preset::grandAccess);
}

void MarkupTextStylerPresets::setGrandAccessMarkupTextStyler(std::shared_ptr<MarkupTextStyler> styler) {
  slot(Preset::grandAccess) = std::move(styler);
}

std::shared_ptr<MarkupTextStyler> MarkupTextStylerPresets::rateDialogRemindMeLaterBridge() {
  return slot(Preset::rateDialogRemindMeLater);
}

void MarkupTextStylerPresets::setRateDialogRemindMeLaterBridge(std::shared_ptr<MarkupTextStyler> styler) {
  slot(Preset::rateDialogRemindMeLater) = std::move(styler);
}

std::shared_ptr<MarkupTextStyler> MarkupTextStylerPresets::welcomeScreenLabelUnderTitleStyle() {
  return slot(Preset::welcomeScreenLabelUnderTitle);
}

void MarkupTextStylerPresets::setWelcomeScreenLabelUnderTitleStyle(std::shared_ptr<MarkupTextStyler> styler) {
  slot(Preset::welcomeScreenLabelUnderTitle) = std::move(styler);
}

std::shared_ptr<MarkupTextStyler> MarkupTextStylerPresets::welcomeScreenClickConfirmStyle() {
  return slot(Preset::welcomeScreenClickConfirm);
}

void MarkupTextStylerPresets::setWelcomeScreenClickConfirmStyle(std::shared_ptr<MarkupTextStyler> styler) {
  slot(Preset::welcomeScreenClickConfirm) = std::move(styler);
}

std::shared_ptr<MarkupTextStyler> MarkupTextStylerPresets::supportedDocumentTypesNameStyle() {
  return slot(Preset::supportedDocumentTypesName);
}

void MarkupTextStylerPresets::setSupportedDocumentTypesNameStyle(std::shared_ptr<MarkupTextStyler> styler) {
  slot(Preset::supportedDocumentTypesName) = std::move(styler);
}
