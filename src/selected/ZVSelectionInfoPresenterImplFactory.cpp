/*
 * Puts together the application's footer look and hands out presenters that use it. The
 * configurator is filled first and given to the presenter's constructor, which applies it while
 * loading the view. The size converter is added afterwards, which is early enough because nothing
 * is drawn until a summary is set. Each call builds its own styles and its own presenter, so
 * footers share none of them.
 */
#include "selected/ZVSelectionInfoPresenterImplFactory.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "foundation/Geometrics.h"
#include "selected/ZVSelectionInfoPresenterImpl.h"

namespace {

// The numbers: a medium monospaced face at 28 pixels, centred.
std::shared_ptr<MarkupTextStyler> footerValueStyle() {
  auto styler = std::make_shared<MarkupTextStyler>();
  // Font, alignment, kerning and colour are all set under this one tag, so they apply to the same
  // text.
  const QString tag = MarkupTextStyler::DefaultTag();
  styler->setFont(TextStyleApplierGenerator::font(QStringLiteral("Azeret Mono"), FigmaFontWeight::medium, 28), tag);
  styler->setDefaultParagraphStyle(TextAlignment::center, tag);
  styler->setKern(0.38f, tag);
  styler->setForegroundColor(nsColor(FigmaColor::text_10), tag);
  return styler;
}

// Both captions share a colour and left alignment and differ in text style alone: style12 for the
// unit, style16 for the "selected" line and the note.
std::shared_ptr<MarkupTextStyler> footerCaptionStyle(FigmaTextStyle textStyle) {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->apply(textStyle, FigmaColor::text_callout_56percents);
  styler->setDefaultParagraphStyle(TextAlignment::left, MarkupTextStyler::DefaultTag());
  return styler;
}

}  // namespace

ZVSelectionInfoUIConfigurator ZVSelectionInfoPresenterImplFactory::applicationConfigurator() {
  // alternativeValueStyle and separatorConfigurator are left unset, so counts from 10 up keep
  // valueStyle and the separator stays hidden.
  ZVSelectionInfoUIConfigurator configurator;
  configurator.valueStyle = footerValueStyle();
  configurator.metrixStyle = footerCaptionStyle(FigmaTextStyle::style12);
  configurator.stateStyle = footerCaptionStyle(FigmaTextStyle::style16);
  configurator.borderWidth = 1;
  configurator.fillColor = nsColor(FigmaColor::dark_3_24percents);
  configurator.cornerRadius = 14;
  configurator.strokeColors = QList<QColor>{nsColor(FigmaColor::stroke_dark), nsColor(FigmaColor::stroke_dark)};
  configurator.borderColor = nsColor(FigmaColor::stroke_dark);
  // The trailing distance is used on both sides of a half. At its minimum width the left container
  // thus leaves 146 - 2 * 11 - 81 - 4 = 39 pixels for the captions, and the right one 121 - 2 * 11
  // - 81 - 4 = 14.
  configurator.layoutConfigurator = {.distanceBetweenViews = 12,
                                     .leftCounterMinWidth = 81,
                                     .rightCounterMinWidth = 81,
                                     .leftContainerMinWidth = 146,
                                     .rightContainerMinWidth = 121,
                                     .leftCounterTrailingDistance = 11,
                                     .rightCounterTrailingDistance = 11,
                                     .leftContainerInfoDistance = 4,
                                     .rightContainerInfoDistance = 4};
  return configurator;
}

std::shared_ptr<ZVSelectionInfoPresenterImpl> ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter() {
  // The presenter must be owned by a shared_ptr, or it could not join its summary's listeners.
  auto presenter = std::make_shared<ZVSelectionInfoPresenterImpl>(applicationConfigurator());
  presenter->setSizeConverter([](int64_t bytes) {
    // A negative total is no size; it shows as none rather than as 16 EB.
    return Geometrics::convertToStringFromFileSize(bytes < 0 ? 0 : static_cast<quint64>(bytes));
  });
  return presenter;
}
