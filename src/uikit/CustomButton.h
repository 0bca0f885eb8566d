#pragma once

#include "uikit/AttributedString.h"
#include "uikit/ButtonImagePosition.h"
#include "uikit/ButtonParagraphStyle.h"
#include "uikit/CustomButtonAttributedStringGenerator.h"
#include "uikit/CustomButtonStyle.h"
#include "uikit/TrackingArea.h"

#include <QAbstractButton>
#include <QCursor>
#include <QIcon>
#include <memory>
#include <optional>

// The application's push button. Its titles, images, dimming and size come
// from a style record (CustomButtonStyle) changed by modifiers; two title
// generators turn the plain title into the normal and the pressed title.
//
// Like a button placed in a layout file, it takes its starting font,
// alignment, images and line-break mode from its own settings when it is
// woken (awakeFromNib()); until then nothing refreshes its titles, images or
// dimming. It keeps its own enabled state: disabled, it stays enabled for Qt
// (it still hears the pointer) but ignores presses and shows the style's
// disabled alpha. It draws the pressed title and image while pressed.
class CustomButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr double titleWidthPadding = 4.0;
  static bool isSideImagePosition(ButtonImagePosition position);

  explicit CustomButton(QWidget* parent = nullptr);
  ~CustomButton() override;

  // The button's own settings, as a layout file would give them.
  QString title() const { return text(); }
  void setTitle(const QString& title);
  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image);
  const QIcon& alternateImage() const { return alternateImage_; }
  void setAlternateImage(const QIcon& image);
  ButtonImagePosition imagePosition() const { return imagePosition_; }
  void setImagePosition(ButtonImagePosition position);
  // Whether the title is drawn without font smoothing (the image is drawn
  // alike either way); off at first.
  bool drawsTitleWithoutFontSmoothing() const { return titleWithoutFontSmoothing_; }
  void setDrawsTitleWithoutFontSmoothing(bool without);
  ButtonParagraphStyle::Alignment alignment() const { return alignment_; }
  void setAlignment(ButtonParagraphStyle::Alignment alignment) { alignment_ = alignment; }
  // An image that lies under the title (imageOverlaps) and is narrower than
  // the button is drawn across the whole width: its ends, this wide, as
  // they are and its middle stretched, so that a background picture follows
  // a button widened for its title. 0 (at first) keeps the image's size.
  double imageCapWidth() const { return imageCapWidth_; }
  void setImageCapWidth(double width);
  ButtonParagraphStyle::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(ButtonParagraphStyle::LineBreakMode mode) { lineBreakMode_ = mode; }
  CustomButtonStyle::BackgroundStyle backgroundStyle() const { return backgroundStyle_; }
  // What is drawn: the attributed titles and the view's alpha.
  const AttributedString& attributedTitle() const { return attributedTitle_; }
  const AttributedString& attributedAlternateTitle() const { return attributedAlternateTitle_; }
  double alphaValue() const { return alphaValue_; }

  bool isLoaded() const { return isLoaded_; }
  const std::shared_ptr<CustomButtonStyle>& style() const { return style_; }
  const std::shared_ptr<CustomButtonAttributedStringGenerator>& normalMarkupStyle() const { return normalMarkupStyle_; }
  void setNormalMarkupStyle(std::shared_ptr<CustomButtonAttributedStringGenerator> generator);
  const std::shared_ptr<CustomButtonAttributedStringGenerator>& alternateMarkupStyle() const {
    return alternateMarkupStyle_;
  }
  void setAlternateMarkupStyle(std::shared_ptr<CustomButtonAttributedStringGenerator> generator);

  // Copies the button's settings into the style, applies the default
  // modifier and shows the titles. Call once the button is set up.
  virtual void awakeFromNib();

  // Applies the modifier to the style, writes the style into both title
  // generators and refreshes the button.
  virtual void apply(const CustomButtonStyleModifier& modifier);
  // The modifier applied when the button is woken; none changes nothing.
  virtual CustomButtonStyleModifierRef defaultStyleModifier() const;
  // Rebuilds the titles, images and alpha from the style (once woken).
  virtual void updateAppearance();
  virtual AttributedString attributedTitle(const QString& text) const;
  virtual AttributedString attributedAlternateTitle(const QString& text) const;
  // The size the title and image need, per the style (rounded up).
  virtual QSizeF contentSize(const AttributedString& title) const;
  QSizeF contentSize(const QString& title) const { return contentSize(attributedTitle(title)); }

  // The button's own enabled state (Qt's stays on).
  virtual bool isEnabled() const { return clickEnabled_; }
  virtual void setEnabled(bool enabled);

  QSize intrinsicContentSize() const;
  QSize sizeHint() const override { return intrinsicContentSize(); }
  QSize minimumSizeHint() const override { return intrinsicContentSize(); }

  const std::optional<QCursor>& useCursor() const { return useCursor_; }
  virtual void setUseCursor(std::optional<QCursor> cursor);

  bool isTrackingEnable() const { return isTrackingEnable_; }
  virtual void setTrackingEnable(bool enable);
  const std::optional<TrackingArea>& trackingArea() const { return trackingArea_; }
  virtual void updateTrackingAreas();

 protected:
  // The pointer entered or left the button, through its tracking area.
  virtual void mouseEntered() {}
  virtual void mouseExited() {}

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildTrackingArea();
  const QIcon& shownImage() const;
  AttributedString shownTitle() const;

  bool isLoaded_ = false;
  std::shared_ptr<CustomButtonStyle> style_;
  std::shared_ptr<CustomButtonAttributedStringGenerator> normalMarkupStyle_;
  std::shared_ptr<CustomButtonAttributedStringGenerator> alternateMarkupStyle_;
  bool clickEnabled_ = true;
  mutable std::optional<QSize> intrinsicContentSizeCached_;
  std::optional<QCursor> useCursor_;
  std::optional<TrackingArea> trackingArea_;
  bool isTrackingEnable_ = false;
  bool titleWithoutFontSmoothing_ = false;
  double imageCapWidth_ = 0;

  QIcon image_;
  QIcon alternateImage_;
  ButtonImagePosition imagePosition_ = ButtonImagePosition::noImage;
  ButtonParagraphStyle::Alignment alignment_ = ButtonParagraphStyle::Alignment::natural;
  ButtonParagraphStyle::LineBreakMode lineBreakMode_ = ButtonParagraphStyle::LineBreakMode::byClipping;
  CustomButtonStyle::BackgroundStyle backgroundStyle_ = CustomButtonStyle::BackgroundStyle::normal;
  AttributedString attributedTitle_;
  AttributedString attributedAlternateTitle_;
  double alphaValue_ = 1.0;
};
