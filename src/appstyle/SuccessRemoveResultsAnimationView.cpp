/*
 * Plays a timed scene of seven layers by pairing a table of animations with a painter that reads
 * presented values. playSuccessAnimation builds a new root, fills layers_ in enum order, places
 * the layers with layOutAcross and turns the rows of kSceneRows into animations. The driver's
 * callback asks for a repaint, and paintEvent draws the layers at one moment through
 * sceneTransform and paintLayer. layers_ is empty until the first play, which the resize, paint
 * and lookup paths allow for. The query methods share presentedFrame and presentedTransform with
 * the painting, so their answers follow what is drawn.
 */
#include "appstyle/SuccessRemoveResultsAnimationView.h"

#include "appstyle/AttributedStringLayout.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/OpacityAnimation.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "uikit/AnimationClock.h"
#include "uikit/AnimationLayer.h"
#include "uikit/FontLookup.h"
#include "uikit/LayerAnimationDriver.h"
#include "uikit/ResourceImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <optional>

namespace {

const QString kPositionX = QStringLiteral("position.x");
const QString kPositionY = QStringLiteral("position.y");
const QString kOpacity = QStringLiteral("opacity");
const QString kWidth = QStringLiteral("bounds.size.width");
const QString kHeight = QStringLiteral("bounds.size.height");
const QString kScale = QStringLiteral("transform.scale");

const QString kShadowImage = QStringLiteral("PastedImage-38");
const QString kDiscImage = QStringLiteral("PastedImage-42");

constexpr double kStrokeCornerRadius = 3;
constexpr int kSizeFontPixels = 40;
constexpr float kSizeKern = 1.22f;
// Written as the scene's numbers have them, not as the exact root of one half.
constexpr double kHalfRoot = 0.707107;

// The layers, bottom first.
enum SceneLayerIndex {
  shadowLayer,
  discLayer,
  rightStrokeLayer,
  leftStrokeLayer,
  titleLayer,
  summaryLayer,
  sizeLayer,
  // Has to stay last: it is the length layers_ is resized to and checked against. The values above
  // index layers_, and painting runs in that order, so moving one changes which layer covers
  // which.
  layerCount
};

// One animation of the scene. Opacity rows start from what the layer shows;
// the others from `from` when given.
struct SceneRow {
  int layer;
  const char* key;
  const char* keyPath;
  std::optional<double> from;
  double to;
  double begin;
  double duration;
};

// Begin times are seconds after the delay. The disc's second size rows start at 1.250326, just
// when the first ones end (0.829456 + 0.42087), and from the 225 those reach, so the two pairs
// have to change together. The shadow's fade ends at 1.82923 but its growth at 2.680495, so the
// last part of the swell is not seen.
constexpr std::array<SceneRow, 19> kSceneRows{{
    {shadowLayer, "boundsSizeWidthAnimation1", "bounds.size.width", std::nullopt, 800, 0.829456, 1.851039},
    {shadowLayer, "boundsSizeHeightAnimation1", "bounds.size.height", std::nullopt, 800, 0.829456, 1.851039},
    {shadowLayer, "opacityAnimation15", "opacity", std::nullopt, 0, 0.829456, 0.999774},
    {discLayer, "opacityAnimation16", "opacity", std::nullopt, 1, 0.761956, 0.4},
    {discLayer, "boundsSizeWidthAnimation2", "bounds.size.width", std::nullopt, 225, 0.829456, 0.42087},
    {discLayer, "boundsSizeHeightAnimation2", "bounds.size.height", std::nullopt, 225, 0.829456, 0.42087},
    {discLayer, "boundsSizeWidthAnimation3", "bounds.size.width", 225.0, 195, 1.250326, 0.389268},
    {discLayer, "boundsSizeHeightAnimation3", "bounds.size.height", 225.0, 195, 1.250326, 0.389268},
    {rightStrokeLayer, "boundsSizeHeightAnimation4", "bounds.size.height", 0.0, 62, 1.362624, 0.6},
    // Beyond full opacity on purpose: the stroke is opaque from half its run.
    {rightStrokeLayer, "opacityAnimation17", "opacity", std::nullopt, 2.0, 1.362624, 0.6},
    {leftStrokeLayer, "boundsSizeHeightAnimation5", "bounds.size.height", 0.0, 31, 1.253, 0.3},
    {leftStrokeLayer, "opacityAnimation18", "opacity", std::nullopt, 1, 1.253, 0.3},
    {titleLayer, "positionYAnimation4", "position.y", 265.0, 285, 1.669943, 0.4},
    {titleLayer, "opacityAnimation19", "opacity", std::nullopt, 1, 1.669943, 0.4},
    {summaryLayer, "positionYAnimation5", "position.y", 314.0, 324, 2.0, 0.4},
    {summaryLayer, "opacityAnimation20", "opacity", std::nullopt, 1, 2.0, 0.4},
    {sizeLayer, "transformScaleAnimation", "transform.scale", 1.4, 1, 2.264053, 0.4},
    {sizeLayer, "positionYAnimation6", "position.y", 341.0, 371, 2.264053, 0.4},
    {sizeLayer, "opacityAnimation21", "opacity", std::nullopt, 1, 2.264053, 0.4},
}};

// The size is stored twice: as the layer's bounds and as the values under kWidth and kHeight,
// which are what the rows animate and presentedFrame reads. Scale and opacity get their resting
// values here too.
std::shared_ptr<AnimationLayer> makeLayer(const char* name, QPointF position, QSizeF bounds, QPointF anchor,
                                          double opacity) {
  auto layer = std::make_shared<AnimationLayer>(QString::fromLatin1(name));
  layer->setPosition(position);
  layer->setBoundsSize(bounds);
  layer->setValue(kWidth, bounds.width());
  layer->setValue(kHeight, bounds.height());
  layer->setValue(kScale, 1);
  layer->setAnchorPoint(anchor);
  layer->setValue(kOpacity, opacity);
  return layer;
}

// The freed size in large type: medium, with the part in "b" bold and
// brighter. The calls keep their order, which decides how the kern and
// the system font's tracking correction combine.
AttributedString sizeLine(const QString& sizeText) {
  MarkupTextStyler styler;
  const QString whole = MarkupTextStyler::DefaultTag();
  styler.setFont(FontLookup::systemFont(kSizeFontPixels, QFont::Medium), whole);
  styler.setForegroundColor(nsColor(FigmaColor::text_callout_56percents), whole);
  styler.setKern(kSizeKern, whole);
  const QString bold = QStringLiteral("b");
  styler.setKern(kSizeKern, bold);
  styler.setFont(FontLookup::systemFont(kSizeFontPixels, QFont::Bold), bold);
  styler.setForegroundColor(nsColor(FigmaColor::text_main_100percents), bold);
  return styler.convertString(sizeText);
}

AttributedString styledLine(FigmaColor color, FigmaTextStyle style, const QString& text) {
  return TextStyleApplierGenerator::generator(color, style, TextAlignment::center)->convert(text);
}

// Lays `text` out as one line centred across `width`.
void layOutOneLine(QTextLayout& layout, const AttributedString& text, double width) {
  layout.setFormats(text.formats);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(width);
  layout.endLayout();
}

// The box of the line drawTextLine draws: centred across the frame, from
// its top.
QRectF textLineBox(const AttributedString& text, const QRectF& frame, const QFont& font) {
  if (text.text.isEmpty()) return QRectF(frame.center().x(), frame.top(), 0, 0);
  QTextLayout layout(AttributedStringLayout::layoutText(text), font);
  layOutOneLine(layout, text, frame.width());
  if (layout.lineCount() < 1) return QRectF();
  const QTextLine line = layout.lineAt(0);
  // The layout line is as wide as the frame, so the text's own extent is needed. A text 120 wide
  // in a frame from 0 to 500 gives a box from 190 to 310.
  const double width = line.naturalTextWidth();
  return QRectF(frame.center().x() - width / 2, frame.top(), width, line.height());
}

// The image scaled into `frame` with its aspect kept, centred.
void drawImage(QPainter& painter, const QIcon& image, const QRectF& frame) {
  if (image.isNull() || frame.isEmpty()) return;
  // An icon made from pixmaps does not grow past its stored size, so this large request returns
  // the image's own size, used here only for its proportions.
  const QSize natural = image.actualSize(QSize(4096, 4096));
  if (natural.isEmpty()) return;
  const QSizeF fitted = QSizeF(natural).scaled(frame.size(), Qt::KeepAspectRatio);
  const QRectF target(frame.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // A very small frame can round to a side of 0, and an empty size yields no pixmap, hence at
  // least 1 by 1. The target keeps its fractions, so a growing disc does not jump by whole pixels.
  const QPixmap pixmap = image.pixmap(fitted.toSize().expandedTo(QSize(1, 1)), ratio);
  painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

// One line, centred across the frame, its top on the frame's top.
void drawTextLine(QPainter& painter, const AttributedString& text, const QRectF& frame) {
  if (text.text.isEmpty()) return;
  QTextLayout layout(AttributedStringLayout::layoutText(text), painter.font());
  layOutOneLine(layout, text, frame.width());
  layout.draw(&painter, frame.topLeft());
}

}  // namespace

SuccessRemoveResultsAnimationView::SuccessRemoveResultsAnimationView(QWidget* parent)
    : SuccessRemoveResultsAnimationView(AnimationClock::steady(), ResourceImages::imageNamed, parent) {}

SuccessRemoveResultsAnimationView::SuccessRemoveResultsAnimationView(AnimationClock& clock, ImageSource images,
                                                                     QWidget* parent)
    : QWidget(parent),
      images_(std::move(images)),
      driver_(std::make_unique<LayerAnimationDriver>(clock, [this] { update(); })) {
  // An empty root lets rootLayer() be dereferenced before the first play.
  driver_->setRootLayer(std::make_shared<AnimationLayer>());
}

// Defined here because the header only declares LayerAnimationDriver, and destroying the
// unique_ptr needs the complete type.
SuccessRemoveResultsAnimationView::~SuccessRemoveResultsAnimationView() = default;

BasicAnimation SuccessRemoveResultsAnimationView::opacityAnimation(const AnimationLayer& layer, double duration,
                                                                   double delay, double toValue) {
  return makeOpacityAnimation(layer, duration, delay, toValue);
}

QColor SuccessRemoveResultsAnimationView::successCheckColor() {
  return QColor::fromRgbF(214 / 255.0, 241 / 255.0, 1.0, 1.0);
}

const AnimationLayer& SuccessRemoveResultsAnimationView::rootLayer() const {
  return *driver_->rootLayer();
}

QIcon SuccessRemoveResultsAnimationView::requiredImage(const QString& name) const {
  // An unset image source counts as a missing image, and qFatal ends the program before a null
  // icon could be returned.
  const QIcon image = images_ ? images_(name) : QIcon();
  if (image.isNull()) qFatal("Warning: Unable to locate image named '%s'", qPrintable(name));
  return image;
}

void SuccessRemoveResultsAnimationView::playSuccessAnimation(const QString& sizeText, const QString& summaryText,
                                                             double delay) {
  showResultsDelay_ = delay;
  // The layers of an earlier play leave with their root.
  layers_.clear();
  auto root = std::make_shared<AnimationLayer>();
  root->setAnchorPoint(QPointF(0, 0));
  root->setBoundsSize(size());
  driver_->setRootLayer(root);
  const QIcon shadowImage = requiredImage(kShadowImage);
  const QIcon discImage = requiredImage(kDiscImage);

  // The places across the width are set by layOutAcross.
  const double w = 0;
  const QPointF centre(0.5, 0.5);
  const QPointF origin(0, 0);
  // The full length has to be there before layOutAcross, which does nothing when the count differs
  // from layerCount.
  layers_.resize(layerCount);
  layers_[shadowLayer] = {makeLayer("shadow dissapearing", {w * 0.5, 160}, {0, 0}, centre, 0.46), Look::image, {}, {}};
  layers_[shadowLayer].layer->setContents(shadowImage);
  layers_[discLayer] = {makeLayer("circle bg", {w * 0.5, 168}, {15, 15}, centre, 0), Look::image, {}, {}};
  layers_[discLayer].layer->setContents(discImage);
  // The stroke is a box that grows downwards from its anchor, turned so that down becomes up and
  // to the right. At the full height of 62 the matrix takes (0, 62) to about (43.8, -43.8), so the
  // stroke runs from (w / 2 - 11, 193) to about (w / 2 + 32.8, 149.2).
  layers_[rightStrokeLayer] = {makeLayer("right side check", {w * 0.5 - 11, 193}, {11, 0}, origin, 0), Look::stroke, QTransform(-kHalfRoot, -kHalfRoot, kHalfRoot, -kHalfRoot, 0, 0), {}};
  // Here down becomes down and to the right: (0, 31) goes to about (21.9, 21.9), so the stroke
  // runs from (w / 2 - 33.75, 170.5) to about (w / 2 - 11.8, 192.4), beside the right stroke's
  // start. Its rows begin at 1.253, before the right stroke's at 1.362624, so the check mark is
  // drawn from left to right.
  layers_[leftStrokeLayer] = {makeLayer("left side check", {w * 0.5 - 33.75, 170.5}, {11, 0}, origin, 0), Look::stroke, QTransform(kHalfRoot, -kHalfRoot, kHalfRoot, kHalfRoot, 0, 0), {}};
  layers_[titleLayer] = {makeLayer("congratulations", {1, 285}, {w, 44}, origin, 0), Look::text, {}, styledLine(FigmaColor::text_main_100percents, FigmaTextStyle::style27, congratulationsText_)};
  layers_[summaryLayer] = {makeLayer("youJustSuccesfullyRemovedLayer", {0, 324}, {w, 18}, origin, 0), Look::text, {}, styledLine(FigmaColor::text_callout_56percents, FigmaTextStyle::style32, summaryText)};
  // The anchor is the middle of the top edge, so that point stays on the layer's position while
  // the text shrinks towards it.
  layers_[sizeLayer] = {makeLayer("removed size", {w * 0.5, 371}, {w, 60}, {0.5, 0}, 0), Look::text, {}, sizeLine(sizeText)};
  // Not seen at rest: the layer's opacity is 0 until its rows begin, all at 2.264053, and the
  // scale row then runs from 1.4 to 1.
  layers_[sizeLayer].layer->setValue(kScale, 1.2);
  layOutAcross(width());

  // Read once, so the size, position and scale rows count from the same moment.
  const double now = root->currentTime();
  for (int index = 0; index < layerCount; ++index) {
    AnimationLayer& layer = *layers_[static_cast<size_t>(index)].layer;
    for (const SceneRow& row : kSceneRows) {
      if (row.layer != index) continue;
      const QString keyPath = QString::fromLatin1(row.keyPath);
      // The two makers take time differently: opacityAnimation gets a delay, makeHeldAnimation an
      // absolute begin time. With a delay of 1 the disc's opacity starts 1.761956 seconds from now
      // and its growth 1.829456. showResultsDelay_ equals delay here, so both kinds stay in step.
      const BasicAnimation animation =
          keyPath == kOpacity
              ? opacityAnimation(*root, row.duration, delay + row.begin, row.to)
              : makeHeldAnimation(keyPath, row.from, row.to, now + showResultsDelay_ + row.begin, row.duration);
      layer.addAnimation(animation, QString::fromLatin1(row.key));
    }
    root->addSublayer(layers_[static_cast<size_t>(index)].layer);
  }
  update();
}

// The layers' places across the view: the disc, the check and the size line
// on the middle, the texts as wide as the view. Nothing animates these, so
// they follow a resize at once, during the scene and after it.
void SuccessRemoveResultsAnimationView::layOutAcross(double w) {
  // A resize can come before the first play, when there are no layers yet.
  if (layers_.size() != layerCount) return;
  const auto placeX = [this](int index, double x) { layers_[static_cast<size_t>(index)].layer->setValue(kPositionX, x); };
  const auto spanWidth = [this, w](int index) {
    AnimationLayer& layer = *layers_[static_cast<size_t>(index)].layer;
    // Both copies of the width change together: the bounds, whose height is kept, and the value
    // under kWidth that presentedFrame reads.
    layer.setBoundsSize(QSizeF(w, layer.boundsSize().height()));
    layer.setValue(kWidth, w);
  };
  // In a view 500 wide the disc is centred on 250, the right stroke starts at 239 and the left one
  // at 216.25.
  placeX(shadowLayer, w * 0.5);
  placeX(discLayer, w * 0.5);
  placeX(rightStrokeLayer, w * 0.5 - 11);
  placeX(leftStrokeLayer, w * 0.5 - 33.75);
  placeX(sizeLayer, w * 0.5);
  for (int index : {titleLayer, summaryLayer, sizeLayer}) spanWidth(index);
}

void SuccessRemoveResultsAnimationView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutAcross(width());
  update();
}

// Where the view is lower than the scene, the scene becomes smaller about
// the top of its disc, which stays where it is: above it lies what the
// sheet keeps clear (the window's menu bar).
QTransform SuccessRemoveResultsAnimationView::sceneTransform() const {
  const double room = height();
  // A view no higher than kSceneTop would give a scale of 0 or less, so it gets the unscaled
  // scene, as does a view high enough for all of it.
  if (room >= kSceneBottom || room <= kSceneTop) return QTransform();
  const double scale = (room - kSceneTop) / (kSceneBottom - kSceneTop);
  const double middle = width() / 2.0;
  QTransform transform;
  // Qt applies the last of these calls to a point first: the pivot moves to the origin, the scale
  // acts, the pivot moves back. In a view 243 high the scale is (243 - 55) / (431 - 55) = 0.5, so
  // y 431 lands on 243 while y 55 stays.
  transform.translate(middle, kSceneTop);
  transform.scale(scale, scale);
  transform.translate(-middle, -kSceneTop);
  return transform;
}

QRectF SuccessRemoveResultsAnimationView::drawnRect(const QString& name, double time) const {
  const SceneLayer* scene = sceneLayer(name);
  if (!scene) return QRectF();
  QRectF rect = presentedFrame(*scene->layer, time);
  // font() is also what a painter on this widget starts with, so the box matches the painted line.
  if (scene->look == Look::text) rect = textLineBox(scene->text, rect, font());
  return sceneTransform().mapRect(rect);
}

const SuccessRemoveResultsAnimationView::SceneLayer* SuccessRemoveResultsAnimationView::sceneLayer(
    const QString& name) const {
  // The first match wins, so the scene's names have to be unique: paintLayer finds a layer's
  // rotation through this lookup too. The pointer leads into layers_ and must not be kept past the
  // next play.
  const auto found =
      std::find_if(layers_.begin(), layers_.end(), [&name](const SceneLayer& scene) { return scene.layer->name() == name; });
  return found == layers_.end() ? nullptr : &*found;
}

const AnimationLayer* SuccessRemoveResultsAnimationView::layerNamed(const QString& name) const {
  const SceneLayer* scene = sceneLayer(name);
  return scene ? scene->layer.get() : nullptr;
}

AttributedString SuccessRemoveResultsAnimationView::textOfLayer(const QString& name) const {
  const SceneLayer* scene = sceneLayer(name);
  return scene ? scene->text : AttributedString();
}

QRectF SuccessRemoveResultsAnimationView::presentedFrame(const AnimationLayer& layer, double time) {
  const QSizeF size(layer.presentedValue(kWidth, time), layer.presentedValue(kHeight, time));
  const QPointF anchor = layer.anchorPoint();
  const QPointF position(layer.presentedValue(kPositionX, time), layer.presentedValue(kPositionY, time));
  // At its largest the disc is 225 high with its anchor in the middle at y 168, so its top is at
  // 168 - 112.5 = 55.5, just below kSceneTop.
  return QRectF(position - QPointF(anchor.x() * size.width(), anchor.y() * size.height()), size);
}

QTransform SuccessRemoveResultsAnimationView::presentedTransform(const QString& name, double time) const {
  const SceneLayer* scene = sceneLayer(name);
  if (!scene) return QTransform();
  const double scale = scene->layer->presentedValue(kScale, time);
  return QTransform::fromScale(scale, scale) * scene->rotation;
}

void SuccessRemoveResultsAnimationView::paintLayer(QPainter& painter, const SceneLayer& scene, double time) const {
  const AnimationLayer& layer = *scene.layer;
  // The right stroke's opacity row runs to 2.0, while a painter takes at most 1.
  const double opacity = std::min(layer.presentedValue(kOpacity, time), 1.0);
  if (opacity <= 0) return;
  const QRectF frame = presentedFrame(layer, time);
  // The transform turns and scales about the anchor point.
  const QPointF anchorPoint(layer.presentedValue(kPositionX, time), layer.presentedValue(kPositionY, time));
  painter.save();
  painter.setOpacity(opacity);
  painter.translate(anchorPoint);
  // Combined with the transform already set instead of replacing it, so the scene's scaling and
  // the translation still apply.
  painter.setTransform(presentedTransform(layer.name(), time), true);
  // Puts the anchor on the origin, about which the painter now turns and scales; a centred disc
  // 225 wide becomes the square from -112.5 to 112.5.
  const QRectF local = frame.translated(-anchorPoint);
  switch (scene.look) {
    case Look::image:
      drawImage(painter, layer.contents(), local);
      break;
    case Look::stroke: {
      QPainterPath path;
      path.addRoundedRect(local, kStrokeCornerRadius, kStrokeCornerRadius);
      painter.fillPath(path, successCheckColor());
      break;
    }
    case Look::text:
      drawTextLine(painter, scene.text, local);
      break;
  }
  painter.restore();
}

void SuccessRemoveResultsAnimationView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  painter.setTransform(sceneTransform());
  // One time for the whole frame, so that layers animated together are drawn at the same moment.
  const double time = driver_->now();
  for (const SceneLayer& scene : layers_) paintLayer(painter, scene, time);
}
