/*
 * Draws a push button from a shared style record and two title generators. Modifiers change the
 * style, the style writes its text attributes into the generators, and updateAppearance() then
 * converts the plain title into two attributed titles and copies images, alpha and background
 * style into the button's own fields. That order matters: titles converted before the style is
 * written would keep the old look. Until awakeFromNib() runs, updateAppearance() returns at once
 * and the plain text is drawn. paintEvent() calls contentSize() too, so measuring and drawing must
 * agree on the padding.
 */
#include "uikit/CustomButton.h"

#include "uikit/ButtonTitleLayout.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/EmptyCustomButtonAttributedStringGenerator.h"
#include "uikit/ImageExtensions.h"
#include "uikit/QXFont.h"
#include "uikit/ThreeSliceImage.h"
#include "uikit/ZVCocoaPackageDrawing.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace {

// Where the image and the title go inside the bounds.
struct ContentFrames {
  std::optional<QRectF> image;
  std::optional<QRectF> title;
};

QRectF centred(const QSizeF& size, const QRectF& within) {
  return QRectF(within.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

}  // namespace

bool CustomButton::isSideImagePosition(ButtonImagePosition position) {
  return position == ButtonImagePosition::imageLeft || position == ButtonImagePosition::imageRight ||
         position == ButtonImagePosition::imageLeading || position == ButtonImagePosition::imageTrailing;
}

CustomButton::CustomButton(QWidget* parent)
    : QAbstractButton(parent),
      style_(std::make_shared<CustomButtonStyle>()),
      normalMarkupStyle_(std::make_shared<EmptyCustomButtonAttributedStringGenerator>()),
      alternateMarkupStyle_(std::make_shared<EmptyCustomButtonAttributedStringGenerator>()) {
  setFocusPolicy(Qt::TabFocus);
}

CustomButton::~CustomButton() = default;

void CustomButton::setTitle(const QString& title) {
  setText(title);
  updateAppearance();
}

void CustomButton::setImage(const QIcon& image) {
  image_ = image;
  update();
}

void CustomButton::setAlternateImage(const QIcon& image) {
  alternateImage_ = image;
  update();
}

void CustomButton::setImagePosition(ButtonImagePosition position) {
  imagePosition_ = position;
  // The size depends on the position, so the cache is cleared before updateGeometry() makes the
  // layout ask for it again.
  intrinsicContentSizeCached_.reset();
  updateGeometry();
  update();
}

void CustomButton::setNormalMarkupStyle(std::shared_ptr<CustomButtonAttributedStringGenerator> generator) {
  // Must not be null, since titles are converted through it. The new generator does not receive
  // the style's attributes until apply() or awakeFromNib() writes them, and the shown title stays
  // as it was until the next updateAppearance().
  normalMarkupStyle_ = std::move(generator);
}

void CustomButton::setAlternateMarkupStyle(std::shared_ptr<CustomButtonAttributedStringGenerator> generator) {
  alternateMarkupStyle_ = std::move(generator);
}

void CustomButton::awakeFromNib() {
  // Set first, because updateAppearance() returns early without it. The button's settings go into
  // the style before the default modifier runs, so the modifier wins where both set the same
  // thing; they also replace a font, alignment, image or line-break mode that apply() put there
  // before waking.
  isLoaded_ = true;
  style_->setFont(font());
  style_->setAlignment(alignment_);
  style_->setImage(image_);
  style_->setAlternateImage(alternateImage_);
  style_->setLineBreakMode(lineBreakMode_);
  if (const CustomButtonStyleModifierRef modifier = defaultStyleModifier()) modifier->apply(*style_);
  style_->apply(*normalMarkupStyle_, *alternateMarkupStyle_);
  updateAppearance();
}

void CustomButton::apply(const CustomButtonStyleModifier& modifier) {
  modifier.apply(*style_);
  style_->apply(*normalMarkupStyle_, *alternateMarkupStyle_);
  updateAppearance();
}

CustomButtonStyleModifierRef CustomButton::defaultStyleModifier() const {
  return std::make_shared<CompoundCustomButtonStyleModifier>();
}

void CustomButton::updateAppearance() {
  if (!isLoaded_) return;
  attributedTitle_ = attributedTitle(text());
  attributedAlternateTitle_ = attributedAlternateTitle(text());
  // From waking on the style is the source of the images: one set directly on the button lasts
  // only until the next pass through here.
  image_ = style_->image();
  alternateImage_ = style_->alternateImage();
  alphaValue_ = isEnabled() ? 1.0 : style_->alphaValueForDisabledState();
  backgroundStyle_ = style_->backgroundStyle();
  intrinsicContentSizeCached_.reset();
  updateGeometry();
  update();
}

AttributedString CustomButton::attributedTitle(const QString& text) const {
  return normalMarkupStyle_->convert(normalMarkupStyle_->escape(text));
}

AttributedString CustomButton::attributedAlternateTitle(const QString& text) const {
  return alternateMarkupStyle_->convert(alternateMarkupStyle_->escape(text));
}

QSizeF CustomButton::contentSize(const AttributedString& title) const {
  const QSizeF text = ButtonTitleLayout::size(title, font());
  // With text 50 by 16 and no indents, a 20 by 18 image at the left gives 50 + 4 + 20 = 74 by 18;
  // above the title it gives 54 by 34. A null image leaves the text's size, whatever the position.
  double width = text.width() + titleWidthPadding + style_->headIndent() + style_->tailIndent();
  double height = text.height();
  if (!image_.isNull()) {
    const QSizeF image = ImageExtensions::size(image_);
    switch (imagePosition_) {
      case ButtonImagePosition::noImage:
        break;
      case ButtonImagePosition::imageOnly:
        width = image.width();
        height = image.height();
        break;
      case ButtonImagePosition::imageBelow:
      case ButtonImagePosition::imageAbove:
        width = std::max(width, image.width());
        height += image.height();
        break;
      case ButtonImagePosition::imageOverlaps:
        width = std::max(width, image.width());
        height = std::max(height, image.height());
        break;
      default:  // beside the title
        width += image.width();
        height = std::max(height, image.height());
        break;
    }
  }
  width += style_->horizontalContentSizeIncrease();
  if (style_->minContentWidth() && width < *style_->minContentWidth()) width = *style_->minContentWidth();
  // Rounded up first because toSize() rounds to the nearest whole number: 61.2 would become 61 and
  // cut the text, 62 does not.
  return QSizeF(std::ceil(width), std::ceil(height));
}

QSize CustomButton::intrinsicContentSize() const {
  if (!intrinsicContentSizeCached_) intrinsicContentSizeCached_ = contentSize(shownTitle()).toSize();
  return *intrinsicContentSizeCached_;
}

void CustomButton::setEnabled(bool enabled) {
  // QWidget's setEnabled() is not virtual, so a call through a QWidget pointer changes Qt's state
  // and not this one. The tracking area is rebuilt because a disabled button has none and so gets
  // no mouseEntered() or mouseExited().
  if (enabled == clickEnabled_) return;
  clickEnabled_ = enabled;
  updateAppearance();
  rebuildTrackingArea();
}

void CustomButton::setUseCursor(std::optional<QCursor> cursor) {
  useCursor_ = std::move(cursor);
  if (useCursor_) {
    setCursor(*useCursor_);
  } else {
    unsetCursor();
  }
}

void CustomButton::setTrackingEnable(bool enable) {
  isTrackingEnable_ = enable;
  rebuildTrackingArea();
}

void CustomButton::rebuildTrackingArea() {
  if (trackingArea_) TrackingArea::removeFrom(*this);
  trackingArea_.reset();
  if (!isTrackingEnable_ || !isEnabled()) return;
  trackingArea_.emplace(TrackingArea::mouseEnteredAndExited | TrackingArea::activeInKeyWindow);
  trackingArea_->addTo(*this);
}

void CustomButton::updateTrackingAreas() {
  if (trackingArea_) rebuildTrackingArea();
}

const QIcon& CustomButton::shownImage() const {
  return isDown() && !alternateImage_.isNull() ? alternateImage_ : image_;
}

AttributedString CustomButton::shownTitle() const {
  if (!isLoaded_) return AttributedString{text(), {}};
  return isDown() ? attributedAlternateTitle_ : attributedTitle_;
}

void CustomButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(alphaValue_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF bounds = rect();
  const QIcon& image = shownImage();
  const AttributedString title = shownTitle();
  const bool showsImage = !image.isNull() && imagePosition_ != ButtonImagePosition::noImage;
  const QSizeF imageSize = showsImage ? ImageExtensions::size(image) : QSizeF();
  const QSizeF titleSize = ButtonTitleLayout::size(title, font());

  ContentFrames frames;
  if (!showsImage) {
    frames.title = bounds;
  } else if (imagePosition_ == ButtonImagePosition::imageOnly) {
    frames.image = centred(imageSize, bounds);
  } else if (imagePosition_ == ButtonImagePosition::imageOverlaps) {
    frames.image = centred(imageSize, bounds);
    // An image 40 wide in a button 100 wide with caps of 8 gets a frame of the full 100: its
    // middle 24 stretch to 84. Height and vertical place stay those of the centred image.
    if (imageCapWidth_ > 0 && imageSize.width() < bounds.width()) {
      frames.image = QRectF(bounds.left(), frames.image->top(), bounds.width(), imageSize.height());
    }
    frames.title = bounds;
  } else if (isSideImagePosition(imagePosition_)) {
    const bool imageFirst = (imagePosition_ == ButtonImagePosition::imageLeft) ||
                            (imagePosition_ == ButtonImagePosition::imageLeading && !isRightToLeft()) ||
                            (imagePosition_ == ButtonImagePosition::imageTrailing && isRightToLeft());
    // contentSize() already counts image, indents and padding, so image and title are centred as
    // one group. In 100 wide bounds a 74 wide group starts at 13; a 20 wide image that comes first
    // takes 13 to 33 and the title 33 to 87. A group wider than the button is held to its width,
    // and the title gets what is left.
    const double groupWidth = std::min(bounds.width(), std::ceil(contentSize(title).width()));
    const QRectF group = centred(QSizeF(groupWidth, bounds.height()), bounds);
    const double imageX = imageFirst ? group.left() : group.right() - imageSize.width();
    frames.image = QRectF(QPointF(imageX, group.center().y() - imageSize.height() / 2), imageSize);
    frames.title = imageFirst ? group.adjusted(imageSize.width(), 0, 0, 0) : group.adjusted(0, 0, -imageSize.width(), 0);
  } else {
    // Unlike the width of a side group, this height is not held to the bounds: a group that is too
    // tall overhangs top and bottom equally.
    const double groupHeight = imageSize.height() + titleSize.height();
    const QRectF group = centred(QSizeF(bounds.width(), groupHeight), bounds);
    const bool imageOnTop = imagePosition_ == ButtonImagePosition::imageAbove;
    const double imageY = imageOnTop ? group.top() : group.bottom() - imageSize.height();
    frames.image = QRectF(QPointF(group.center().x() - imageSize.width() / 2, imageY), imageSize);
    frames.title = imageOnTop ? group.adjusted(0, imageSize.height(), 0, 0) : group.adjusted(0, 0, 0, -imageSize.height());
  }
  // Only the widened overlap frame is wider than the image, so the other positions take the plain
  // path below.
  if (frames.image && frames.image->width() > imageSize.width() && imageCapWidth_ > 0) {
    ThreeSliceImage::paint(painter, image, imageSize, frames.image->toAlignedRect(), imageCapWidth_);
  } else if (frames.image) {
    image.paint(&painter, frames.image->toAlignedRect());
  }
  if (frames.title) {
    // Half of the padding that contentSize() added goes on each side: a 54 wide frame leaves the
    // 50 wide text its 50.
    const double padding = titleWidthPadding / 2;
    const QRectF titleRect = frames.title->adjusted(padding, 0, -padding, 0);
    if (!titleWithoutFontSmoothing_) {
      ButtonTitleLayout::draw(painter, title, font(), titleRect);
    } else {
      ZVCocoaPackage::drawWithDisabledFontSmoothing(painter, [&] {
        ButtonTitleLayout::draw(painter, QXFont::withoutFontSmoothing(title), QXFont::withoutFontSmoothing(font()),
                                titleRect);
      });
    }
  }
}

void CustomButton::setImageCapWidth(double width) {
  if (width == imageCapWidth_) return;
  imageCapWidth_ = width;
  update();
}

void CustomButton::setDrawsTitleWithoutFontSmoothing(bool without) {
  if (without == titleWithoutFontSmoothing_) return;
  titleWithoutFontSmoothing_ = without;
  update();
}

// A disabled button swallows presses, releases and double clicks, so it
// neither highlights nor acts, and the keyboard cannot press it either.
bool CustomButton::event(QEvent* event) {
  // Mouse events are accepted so that they stop here and do not reach the parent widget; key
  // events are ignored so that Qt offers them to the parent. Other events, enter and leave among
  // them, go on to the base class.
  if (!clickEnabled_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        event->accept();
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        event->ignore();
        return false;
      default:
        break;
    }
  }
  return QAbstractButton::event(event);
}

void CustomButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  if (trackingArea_ && trackingArea_->deliversEnter(*this)) mouseEntered();
}

void CustomButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  if (trackingArea_ && trackingArea_->deliversExit(*this)) mouseExited();
}

void CustomButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  updateTrackingAreas();
}
