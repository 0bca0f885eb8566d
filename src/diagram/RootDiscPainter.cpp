/*
 * Paints the root disc, its label, the pointed sector and the outlines of the selected sectors,
 * from one Frame of geometry, sizes and root. DrawRoot chooses the colours and sends paintDisc
 * through the image cache, while the other drawings go straight to the painter. Sector starts and
 * spans are fractions of a full turn, so a span of 1.0 is a whole ring. DrawFocusItem works out
 * span and hue and leaves the fill to fillFocus. It covers what lies beneath, so it has to run
 * after the rings and the label.
 */
#include "diagram/RootDiscPainter.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "diagram/DiagramRoot.h"
#include "diagram/PathShadow.h"
#include "diagram/RingGeometry.h"
#include "diagram/RootDiscImage.h"
#include "diagram/RootLabelLayout.h"
#include "diagram/SectorColors.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPainter.h"
#include "diagram/SectorPlacement.h"
#include "diagram/SelectedSectors.h"
#include "diagram/Utilmod.h"
#include "files/FileDisplayName.h"
#include "scan/FolderSystemItem.h"
#include "scan/TopLevelItem.h"

namespace {

constexpr double kRimWidth = 6.0;
constexpr double kFocusWidth = 5.0;
constexpr double kOutlineWidth = 2.5;
constexpr double kRootShadowBlur = 5.0;
constexpr double kFocusShadowBlur = 10.0;
constexpr double kSelectedShadowBlur = 5.0;

QColor rootShadowColor() { return QColor(Qt::gray); }
QColor focusShadowColor() { return QColor::fromRgbF(0.7f, 0.7f, 0.7f, 1.0f); }
QColor selectedShadowColor() { return QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.5f); }

// The same hue and alpha, the saturation × 1.5 and the brightness × 0.9.
QColor rimShadeOf(const QColor& color) {
  // hsb clamps each part to 0..1, so a saturation of 0.8 gives 1.0 instead of 1.2. A grey has hue
  // -1 in Qt, which becomes 0 and has no effect at zero saturation.
  return SectorColors::hsb(color.hsvHueF(), color.hsvSaturationF() * 1.5, color.valueF() * 0.9, color.alphaF());
}

void fillTopToBottom(QPainter& painter, const QPainterPath& path, const QColor& top, const QColor& bottom) {
  const QRectF bounds = path.boundingRect();
  // The gradient runs over the bounds of the path itself, so the rim and the disc each get their
  // full range from top to bottom colour.
  QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
  gradient.setColorAt(0.0, top);
  gradient.setColorAt(1.0, bottom);
  painter.fillPath(path, gradient);
}

QPen roundPen(const QColor& color, double width) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

bool liesInMarkedItem(const FileSystemItem* item) {
  return item->isTopCollected() || item->isTopTrashFlag() || item->isTopHiddenFlag();
}

// A line break in the name shows as a space, as in every other label.
QString labelTextOf(const DiagramObject& object) {
  QByteArray path;
  if (object.item()) path = object.item()->getFullPath();
  // An entry's path replaces the item's when the object has both; with neither, the path stays
  // empty.
  if (object.entry()) path = object.entry()->getFullPath();
  return FileDisplayName::onOneLine(FileDisplayName::displayNameAtPath(QFile::decodeName(path)));
}

}  // namespace

// 5 / 2 + 10 = 12.5. The free-space outline reaches 2.5 / 2 + 10 = 11.25, so this value covers it
// too.
double RootDiscPainter::focusReach() { return kFocusWidth / 2.0 + kFocusShadowBlur; }

// The frame is copied, but its geometry and root are references, so both must outlive this object.
RootDiscPainter::RootDiscPainter(QPainter& painter, const Frame& frame) : painter_(painter), frame_(frame) {}

QColor RootDiscPainter::rootLabelColor(bool marked, bool scanningRoot, float alpha) {
  // The mark is tested first, so a marked root keeps the dark label even while it is scanned.
  if (marked) return SectorColors::hsb(0.625, 0.46, 0.27, alpha);
  if (scanningRoot) return QColor::fromRgbF(0.75f, 0.8f, 0.85f, alpha);
  return QColor::fromRgbF(0.85f, 0.85f, 0.95f, alpha);
}

void RootDiscPainter::DrawRoot() {
  const Utilmod& palette = Utilmod::sharedUtil();
  RootDiscImage::Look look{palette.cRootColor1(), palette.cRootColor2(), palette.cRootLineColor1(),
                           palette.cRootLineColor2()};
  const DiagramRoot& root = frame_.root;
  const bool collected = root && root->isTopCollected();
  const bool trash = root && root->isTopTrashFlag();
  const bool hidden = root && root->isTopHiddenFlag();
  if (collected || trash || hidden) {
    // Collected wins over trash and trash over hidden when several flags are set; fillFocus tests
    // them in the same order.
    look.fill1 = collected ? palette.cCollectedColor() : trash ? palette.cTrashColor()
                                                               : palette.cHiddenColor();
    look.fill2 = collected ? palette.cCollectedColor2() : trash ? palette.cTrashColor2()
                                                                : palette.cHiddenColor2();
    look.rim1 = rimShadeOf(look.fill1);
    look.rim2 = rimShadeOf(look.fill2);
  }
  const double r0 = frame_.geometry.radiusAt(0);
  // Half the rim stroke, the shadow blur and one spare pixel: 3 + 5 + 1 = 9. The cached image ends
  // there, so a wider rim or blur must enlarge this or it is cut off.
  const double margin = kRimWidth / 2.0 + kRootShadowBlur + 1.0;
  // The painter passed in may belong to the cached image, not to the widget, which is why
  // paintDisc is static and draws with its own argument instead of painter_.
  RootDiscImage::draw(painter_, frame_.geometry.center(), r0, margin, look, [&](QPainter& painter, QPointF center) {
    paintDisc(painter, center, r0, look);
  });
}

void RootDiscPainter::paintDisc(QPainter& painter, QPointF center, double r0, const RootDiscImage::Look& look) {
  QPainterPath rim;
  // 3.0 is half of kRimWidth, so the rim path ends where the stroke does; change the two together.
  rim.addEllipse(center, r0 + 3.0, r0 + 3.0);
  QPainterPath disc;
  disc.addEllipse(center, r0, r0);
  // Under QPainterPath's default odd-even rule the inner ellipse cuts a hole, leaving a ring from
  // r0 to r0 + 3 for the gradient.
  rim.addPath(disc);
  painter.save();
  PathShadow::strokeShadow(painter, disc, kRimWidth, rootShadowColor(), kRootShadowBlur);
  // The stroke covers r0 - 3 to r0 + 3 in one flat colour. The rim gradient then covers its outer
  // half and the disc fill its inner half, so this order must stay.
  painter.strokePath(disc, roundPen(look.rim1, kRimWidth));
  fillTopToBottom(painter, rim, look.rim1, look.rim2);
  painter.restore();
  fillTopToBottom(painter, disc, look.fill1, look.fill2);
}

void RootDiscPainter::DrawRootLabel() {
  if (!frame_.root) return;
  DrawRootLabel(frame_.root.object(), frame_.drawAlpha, frame_.geometry.radiusAt(0));
}

void RootDiscPainter::DrawRootLabel(const DiagramObject& object, float alpha, double radius) {
  // An object without an item, such as a sidebar entry, never counts as marked.
  const bool marked = object.item() && liesInMarkedItem(object.item());
  // The side of the square inscribed in the disc: a radius of 100 gives about 141.4.
  const double box = static_cast<float>(radius * std::sqrt(2.0));
  const RootLabelLayout label(labelTextOf(object), box);
  const QPointF center = frame_.geometry.center();
  const QSizeF size = label.size();
  painter_.save();
  painter_.setFont(label.font());
  painter_.setPen(rootLabelColor(marked, frame_.scanningRoot, alpha));
  // The lower bound of 1 keeps the division valid for a label without lines.
  const double lineHeight = size.height() / std::max<qsizetype>(1, label.lines().size());
  // Centres the whole block, not its first line: three lines of 15 start 22.5 above the centre.
  double top = center.y() - size.height() / 2.0;
  for (const QString& line : label.lines()) {
    const QRectF lineRect(center.x() - box / 2.0, top, box, lineHeight);
    painter_.drawText(lineRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line);
    top += lineHeight;
  }
  painter_.restore();
}

// Draws the glow first, then the white stroke, then the fill. The free-space, occupied and
// unscanned kinds read sizes from the root, so the frame must hold one for them.
bool RootDiscPainter::DrawFocusItem(const SectorItem& pointed) {
  const DiagramObject& object = pointed.m_pItem();
  if (!object) return false;
  const RingGeometry& geometry = frame_.geometry;
  const DiagramRoot& root = frame_.root;
  if (object.kind() == DiagramObject::Kind::freeSpace) {
    // Free space takes what the used part leaves of ring 1: a ratio of 0.7 gives a sector starting
    // at 0.7 with span 0.3. It gets an outline and no fill.
    const double used = std::clamp(root->getFullRatio(), 0.0, 1.0);
    const QPainterPath path = geometry.sectorPath(1, used, 1.0 - used);
    painter_.save();
    PathShadow::strokeShadow(painter_, path, kOutlineWidth, focusShadowColor(), kFocusShadowBlur);
    painter_.strokePath(path, roundPen(Qt::white, kOutlineWidth));
    painter_.restore();
    return true;
  }
  const int level = pointed.m_nSubLevel();
  if (level > geometry.subLevels()) return false;

  // The full turn remains for the root disc, for objects without an item and when the total size
  // is zero.
  double span = 1.0;
  double hue = Utilmod::sharedUtil().cRootColor1().hsvHueF();
  const FileSystemItem* item = object.item();
  if (object.kind() == DiagramObject::Kind::occupiedSpace) {
    // On a volume that was not scanned, occupied space shares the ring with free space; otherwise
    // it takes the whole ring.
    span = root->isNotScannedVolume() ? std::clamp(root->getFullRatio(), 0.0, 1.0) : 1.0;
    hue = 0.5;
  } else if (object.kind() == DiagramObject::Kind::unscannedSpace) {
    span = SizeRatio::of(frame_.unscannedScanningVolumeSize, root->getOccSize());
    hue = 0.5;
  } else if (item && level != 0 && frame_.totalSize != 0) {
    span = SizeRatio::of(item->gettotalsize(), frame_.totalSize);
    // The items excluded here get a fixed colour or slices in fillFocus, so their hue of 0.5 is
    // never used.
    const bool plain = !liesInMarkedItem(item) && !item->isUnscanned() && !item->isFileVaultDir() &&
                       !item->isInaccessible() && !item->isPurgeable();
    // The middle of the item's share, as hueForMidAngle expects: a preceding size of 20 in a total
    // of 100 and a span of 0.10 give 0.20 + 0.05 = 0.25.
    hue = plain ? SizeRatio::of(SectorPlacement::getPrevSizesOfItem(item, root.folder()), frame_.totalSize) +
                      span / 2.0
                : 0.5;
  }
  const QPainterPath path = geometry.sectorPath(level, pointed.m_dSkAngle(), span);
  painter_.save();
  PathShadow::strokeShadow(painter_, path, kFocusWidth, focusShadowColor(), kFocusShadowBlur);
  // The fill that follows hides the inner half of this stroke, leaving about 2.5 of white outside
  // the sector.
  painter_.strokePath(path, roundPen(Qt::white, kFocusWidth));
  painter_.restore();

  painter_.save();
  fillFocus(pointed, span, hue);
  painter_.restore();
  // At level 0 the fill has just covered the disc and its label, so the label is drawn again.
  if (level == 0) DrawRootLabel();
  return true;
}

void RootDiscPainter::fillFocus(const SectorItem& pointed, double span, double hue) {
  const Utilmod& palette = Utilmod::sharedUtil();
  const DiagramObject& object = pointed.m_pItem();
  const FileSystemItem* item = object.item();
  const int level = pointed.m_nSubLevel();
  const double start = pointed.m_dSkAngle();
  // These are drawn as slices by SectorPainter, which takes no hue from here.
  if (object.kind() == DiagramObject::Kind::occupiedSpace || object.kind() == DiagramObject::Kind::unscannedSpace ||
      (item && item->isUnscanned())) {
    SectorPainter slices(painter_, {frame_.geometry, frame_.totalSize, frame_.drawAlpha,
                                    frame_.root && frame_.root->isNotScannedFolder(), nullptr});
    slices.DrawOccupiedSector(level, start, span, false);
    return;
  }
  // Stays in use for objects without an item and for an unmarked, ordinary item at level 0.
  QColor fill = palette.cRootColor1();
  if (item) {
    if (item->isTopCollected()) {
      fill = palette.cCollectedColor2();
    } else if (item->isTopTrashFlag()) {
      fill = palette.cTrashColor2();
    } else if (item->isTopHiddenFlag() || item->isFileVaultDir() || item->isInaccessible()) {
      fill = palette.cHiddenColor2();
    } else if (item->isPurgeable()) {
      fill = palette.cPurgeableColor();
    } else if (level != 0) {
      // Three quarters of the ring's saturation makes the pointed sector paler than the same
      // colour computed with factor 1.0.
      fill = SectorColors::hsb(SectorColors::hueForMidAngle(hue), SectorColors::saturationLevel(level) * 0.75,
                               SectorColors::brightnessLevel(level), 1.0);
    }
  }
  painter_.fillPath(frame_.geometry.sectorPath(level, start, span), fill);
}

bool RootDiscPainter::DrawSelectedItem(const SelectedSectors& selected) {
  if (selected.empty() || frame_.scanningRoot) return false;
  const RingGeometry& geometry = frame_.geometry;
  QList<QPainterPath> drawable;
  QList<QPainterPath> tooSmall;
  for (const SelectedSectors::Sector& sector : selected) {
    const FileSystemItem* item = sector.item;
    const int level = sector.ring;
    // Skips a sector beyond the visible rings but goes on with the rest of the selection.
    if (!item || level > geometry.subLevels()) continue;
    QPainterPath path =
        geometry.sectorPath(level, sector.angle, SizeRatio::of(item->gettotalsize(), frame_.totalSize));
    (geometry.canDrawItem(item, level, frame_.totalSize) ? drawable : tooSmall).append(path);
  }
  const QPen outline = roundPen(Qt::white, kOutlineWidth);
  painter_.save();
  // Sectors too small for the rings to draw get a plain outline without a shadow, beneath the
  // others.
  for (const QPainterPath& path : tooSmall) painter_.strokePath(path, outline);
  painter_.restore();
  painter_.save();
  // All shadows come before all outlines, so the shadow of one sector cannot darken the white
  // outline of its neighbour.
  for (const QPainterPath& path : drawable) {
    PathShadow::strokeShadow(painter_, path, kOutlineWidth, selectedShadowColor(), kSelectedShadowBlur);
  }
  for (const QPainterPath& path : drawable) painter_.strokePath(path, outline);
  painter_.restore();
  return !drawable.isEmpty() || !tooSmall.isEmpty();
}
