/*
 * Builds the configurators that style the disk-usage panel from design colours, text styles and
 * icons painted in code. configurator() assembles the whole look and takes the bar, the category
 * tiles and the detail pages from barLook, tileLook and pagesLook, which draw on the same small
 * helpers for colours, text and chevrons. fillCategoryColors has to run before configurator(),
 * because pagesLook paints the product pictures at once with the category colours, and a colour
 * set later does not reach a finished pixmap.
 */
#include "DiskUsageTestLook.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"

namespace DiskUsageTestLook {
namespace {

using Style = std::shared_ptr<AttributedStringGenerator>;

QColor color(FigmaColor token) { return nsColor(token); }

Style text(FigmaColor token, FigmaTextStyle style, TextAlignment alignment = TextAlignment::left) {
  return TextStyleApplierGenerator::generator(token, style, alignment);
}

// A picture of `size` points, drawn once at the normal and once at twice
// the density, so it stays sharp on dense screens.
QIcon painted(QSize size, const std::function<void(QPainter&, const QRectF&)>& draw) {
  QIcon icon;
  for (int density : {1, 2}) {
    // The canvas has size times density pixels, but with the pixel ratio set the painter works in
    // points. A 16-point chevron thus uses the same coordinates on the 16-pixel and the 32-pixel
    // canvas.
    QPixmap canvas(size * density);
    canvas.setDevicePixelRatio(density);
    // A new pixmap starts with undefined contents, so it must be cleared before anything is drawn
    // on it.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(), QSizeF(size)));
    // Painting has to end before the canvas is handed to the icon, or the painter would still be
    // active on it.
    painter.end();
    icon.addPixmap(canvas);
  }
  return icon;
}

// Titles centred on the button's face.
class CentredTitle : public CustomButtonStyleModifier {
 public:
  void apply(CustomButtonStyle& style) const override { style.setAlignment(ButtonParagraphStyle::Alignment::center); }
};

// A chevron in a square of `side` points, pointing right, down or left.
enum class Pointing {
  right,
  down,
  left
};

QIcon chevron(int side, Pointing pointing, const QColor& stroke) {
  // painted() calls this lambda before it returns, once for each density, so the captured
  // references outlive their use.
  return painted(QSize(side, side), [&](QPainter& painter, const QRectF& box) {
    // For a side of 16 the unit is 4 and the centre (8, 8), so the right-pointing chevron runs
    // from (6, 4) through (10, 8) to (6, 12).
    const double unit = box.width() / 4;
    const QPointF centre = box.center();
    QPainterPath path;
    switch (pointing) {
      case Pointing::right:
        path.moveTo(centre + QPointF(-unit / 2, -unit));
        path.lineTo(centre + QPointF(unit / 2, 0));
        path.lineTo(centre + QPointF(-unit / 2, unit));
        break;
      case Pointing::down:
        path.moveTo(centre + QPointF(-unit, -unit / 2));
        path.lineTo(centre + QPointF(0, unit / 2));
        path.lineTo(centre + QPointF(unit, -unit / 2));
        break;
      case Pointing::left:
        path.moveTo(centre + QPointF(unit / 2, -unit));
        path.lineTo(centre + QPointF(-unit / 2, 0));
        path.lineTo(centre + QPointF(unit / 2, unit));
        break;
    }
    painter.setPen(QPen(stroke, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
  });
}

QIcon buttonFace(QSize size, const QColor& fill) {
  return painted(size, [&](QPainter& painter, const QRectF& box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The half-point inset keeps the face off the pixmap's edge: 120 by 32 points gives a face of
    // 119 by 31.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  });
}

HoverCustomButton::ImagesSet blueButtonFaces(QSize size) {
  // The faces are passed by position, normal, hover, then pressed, so their order matters.
  return {buttonFace(size, color(FigmaColor::button_big_state)), buttonFace(size, color(FigmaColor::button_big_hover)),
          buttonFace(size, color(FigmaColor::button_big_pressed))};
}

// Adds three settings to the text style: one colour for both the normal and the alternate title,
// so that the two look the same, and centring.
CustomButtonStyleModifierRef whiteTitle(FigmaTextStyle style) {
  return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
      customButtonStyle(style),
      std::make_shared<CustomButtonStyleDefaultModifier>(
          CustomButtonStyleDefaultModifier::textColor(color(FigmaColor::light_1_100percents))),
      std::make_shared<CustomButtonStyleDefaultModifier>(
          CustomButtonStyleDefaultModifier::alternateTextColor(color(FigmaColor::light_1_100percents))),
      std::make_shared<CentredTitle>(),
  });
}

// A product's picture for the page switcher: a rounded square in the
// category's colour with the product's initial, ringed when selected.
QIcon productPicture(DiskUsageCategoryType category, bool selected) {
  return painted(QSize(74, 40), [&](QPainter& painter, const QRectF& box) {
    // A 28-point square in the middle of the 74 by 40 picture, from (23, 6) to (51, 34).
    const QRectF tile(box.center() - QPointF(14, 14), QSizeF(28, 28));
    if (selected) {
      painter.setPen(QPen(color(FigmaColor::light_1_100percents), 1.5));
      painter.setBrush(Qt::NoBrush);
      // The ring lies 3 points outside the tile, from 3 to 37 in height, so its 1.5-point pen
      // still fits into the 40 points.
      painter.drawRoundedRect(tile.adjusted(-3, -3, 3, 3), 9, 9);
    }
    QColor fill = DiskUsageCategory::categoryColor(category);
    // Only the fill is faded for an unselected product; the initial below keeps its full colour.
    if (!selected) fill.setAlphaF(0.55);
    // Drops the ring's pen, which would otherwise outline the tile as well.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 7, 7);
    QFont font = TextStyleApplierGenerator::font(QStringLiteral("Inter"), FigmaFontWeight::bold, 14);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the tile and so must be set again.
    painter.setPen(color(FigmaColor::vsl_fill_layer0));
    painter.drawText(tile, Qt::AlignCenter, DiskUsageCategory::productName(category).left(1));
  });
}

DiskUsageDiagramViewController::DiagramUIConfigurator barLook() {
  DiskUsageDiagramViewController::DiagramUIConfigurator bar;
  bar.borderColor = color(FigmaColor::stroke_3_20percents_layer0);
  bar.borderWidth = 1;
  bar.cornerRadius = 4;
  DiagramSegmentUIConfigurator<DiskUsageCategoryType> segments;
  // An alpha of 90 out of 255 makes the black about 35 percent opaque.
  segments.shadow = ButtonShadow{QPointF(0, 2), 4, QColor(0, 0, 0, 90)};
  bar.segmentsUIConfigurator = segments;
  DiagramSegmentPopoverUIConfigurator popover;
  popover.cornerRadius = 6;
  popover.labelStyle = text(FigmaColor::text_main_100percents, FigmaTextStyle::style24);
  popover.backgroundColor = color(FigmaColor::vsl_fill_layer0);
  bar.segmentPopoverUIConfigurator = popover;
  return bar;
}

DiskUsageCategoryVC::UIConfigurator tileLook() {
  DiskUsageCategoryVC::UIConfigurator tile;
  // At rest the tile has no stroke colour; hover and click share one stroke colour and differ only
  // in their fill.
  tile.normalStateConf = DiskUsageCategoryView::UIConfigurator{color(FigmaColor::row_secondary), 0, std::nullopt};
  tile.hoverStateConf = DiskUsageCategoryView::UIConfigurator{color(FigmaColor::row_fill_deselect), 1,
                                                              color(FigmaColor::stroke_1_32percents)};
  tile.clickStateConf = DiskUsageCategoryView::UIConfigurator{color(FigmaColor::row_fill_select), 1,
                                                              color(FigmaColor::stroke_1_32percents)};
  tile.cornerRadius = 8;
  tile.nameLabelStyle = text(FigmaColor::text_caption1_92percents, FigmaTextStyle::style3);
  tile.sizeLabelMainStyle = text(FigmaColor::text_main_100percents, FigmaTextStyle::style15);
  tile.sizeLabelHoverStyle = text(FigmaColor::blue_link, FigmaTextStyle::style15);
  // The same chevron three times, differing only in colour, so the arrow does not shift when the
  // state changes.
  tile.disclosureButtonImgSet = {chevron(16, Pointing::right, color(FigmaColor::text_caption2_78percents)),
                                 chevron(16, Pointing::right, color(FigmaColor::text_main_100percents)),
                                 chevron(16, Pointing::right, color(FigmaColor::blue_link))};
  return tile;
}

DiskUsageDetailedInfoNavigationVC::UIConfigurator pagesLook() {
  DiskUsageDetailedInfoNavigationVC::UIConfigurator pages;
  pages.cornerRadius = 12;
  pages.backgroundColor = color(FigmaColor::other_bg1_gradientcomponent0);
  pages.borderWidth = 1;
  pages.borderColor = color(FigmaColor::stroke_3_20percents_layer0);
  pages.backButtonImage = chevron(24, Pointing::left, color(FigmaColor::text_main_100percents));
  // Both maps get an entry for each category, so a picture exists whichever product is selected.
  // This is the step that needs the category colours to be filled in already.
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    pages.appIconStateImages.insert(category, productPicture(category, false));
    pages.appIconSelectImages.insert(category, productPicture(category, true));
  }
  // A reference, so the settings below land in `pages` itself; with a copy they would be lost on
  // return.
  DiskUsageDetailedInfoVC::UIConfigurator& page = pages.detailedInfoVCUIConfigurator;
  page.totalSizeLabelStyle = text(FigmaColor::text_main_100percents, FigmaTextStyle::style8);
  page.categoryNameLabelStyle = text(FigmaColor::text_main_100percents, FigmaTextStyle::style1);
  page.removableFilesLabelStyle = text(FigmaColor::text_caption2_78percents, FigmaTextStyle::style25);
  page.separatorColor = color(FigmaColor::stroke_3_20percents_layer0);
  page.actionBtnStyle = whiteTitle(FigmaTextStyle::style3);
  page.actionBtnImageSet = blueButtonFaces(QSize(160, 32));
  DiskUsageDetailedInfoSectionVC::UIConfigurator row;
  row.infoTypeLabelStyle = text(FigmaColor::text_caption1_92percents, FigmaTextStyle::style25);
  row.infoValueLabelStyle = text(FigmaColor::text_main_100percents, FigmaTextStyle::style24, TextAlignment::right);
  row.backgroundColor = color(FigmaColor::row_secondary);
  row.cornerRadius = 6;
  page.detailedInfoSectionUIConfigurator = row;
  return pages;
}

}  // namespace

void fillCategoryColors() {
  // productPicture paints with these colours, so a category added to the enum needs an entry here
  // too.
  DiskUsageCategory::setCategoryColors({
      {DiskUsageCategoryType::junkFiles, color(FigmaColor::text_6_orange_96percents)},
      {DiskUsageCategoryType::duplicateFiles, QColor(0xb3, 0x9d, 0xf5)},
      {DiskUsageCategoryType::applications, color(FigmaColor::blue_4)},
      {DiskUsageCategoryType::largeAndOldFiles, color(FigmaColor::text_8_green_96percents)},
  });
}

DiskUsageSectionVC::UIConfigurator configurator(ZVCustomSpinner* spinner) {
  DiskUsageSectionVC::UIConfigurator look;
  look.volumeLabelStyle = text(FigmaColor::text_main_100percents, FigmaTextStyle::style0);
  look.backgroundColor = color(FigmaColor::other_bg1_gradientcomponent0);
  look.cornerRadius = 12;
  look.borderWidth = 1;
  look.borderColor = color(FigmaColor::stroke_3_20percents_layer0);
  // Since the panel takes this pointer over, a look serves one panel only; another panel needs a
  // new look with its own spinner.
  look.spinner = spinner;
  look.hddUsedLabelStyle = text(FigmaColor::text_caption2_78percents, FigmaTextStyle::style3);
  look.actionBtnStyle = whiteTitle(FigmaTextStyle::style3);
  look.actionBtnImageSet = blueButtonFaces(QSize(120, 32));
  const QColor dim = color(FigmaColor::text_caption2_78percents);
  const QColor bright = color(FigmaColor::text_main_100percents);
  // Right means collapsed and down means expanded, dim normally and bright when active. All four
  // share one size, so the arrow turns in place.
  look.disclosureBtnCollapsedImage = chevron(16, Pointing::right, dim);
  look.disclosureBtnActiveCollapsedImg = chevron(16, Pointing::right, bright);
  look.disclosureBtnExpandedImge = chevron(16, Pointing::down, dim);
  look.disclosureBtnActiveExpandedImg = chevron(16, Pointing::down, bright);
  look.diskUsageDiagramUIConfigurator = barLook();
  look.diskUsageCategoryVCUIConfigurator = tileLook();
  look.diskUsageDetailedInfoNavigationUIConfigurator = pagesLook();
  return look;
}

}  // namespace DiskUsageTestLook
