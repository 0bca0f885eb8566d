#pragma once

#include "uikit/AttributedStringGenerator.h"
#include "uikit/AttributedTextField.h"
#include "uikit/TrackingArea.h"

#include <QCursor>
#include <memory>
#include <optional>

// A one-line text that acts like a link: it restyles its text while the
// pointer is over it (in the active window), can lift itself by one pixel
// then, shows a cursor of its own and sends clicked() on a press. Its plain
// text is set with setStringValue(); each restyle turns that text into the
// shown styled text through the current style. Presses never reach the
// views behind it, also while it is disabled.
class ClickableHoverableTextfield : public AttributedTextField {
  Q_OBJECT

 public:
  using Style = std::shared_ptr<const AttributedStringGenerator>;

  explicit ClickableHoverableTextfield(QWidget* parent = nullptr);

  // While disabled a press sends nothing.
  bool disabled() const { return disabled_; }
  void setDisabled(bool disabled) { disabled_ = disabled; }
  bool hovered() const { return hovered_; }
  void setHovered(bool hovered) { hovered_ = hovered; }
  // While off, the pointer entering restyles and lifts nothing; on at first.
  bool trackingEnabled() const { return trackingEnabled_; }
  void setTrackingEnabled(bool enabled) { trackingEnabled_ = enabled; }
  const Style& mainStyle() const { return mainStyle_; }
  void setMainStyle(Style style) { mainStyle_ = std::move(style); }
  const Style& hoveredStyle() const { return hoveredStyle_; }
  void setHoveredStyle(Style style) { hoveredStyle_ = std::move(style); }
  // The resting top edge in the parent; while hovered the field sits one
  // pixel higher. None leaves the field where it is.
  const std::optional<double>& originYNumber() const { return originYNumber_; }
  void setOriginYNumber(std::optional<double> originY) { originYNumber_ = originY; }
  const std::optional<QCursor>& useCursor() const { return useCursor_; }
  void setUseCursor(std::optional<QCursor> cursor);
  const std::optional<TrackingArea>& trackingArea() const { return trackingArea_; }

  // Replaces the plain text as it is, without styling it.
  void setStringValue(const QString& text);

  // Starts tracking the pointer, as a field placed in a layout file does.
  virtual void awakeFromNib();
  // Installs a fresh tracking area and brings the hover state in line with
  // where the pointer is now.
  virtual void updateTrackingArea();
  // Shows the plain text in the style of the current state; no style leaves
  // the shown text as it is.
  virtual void applyStyle();

  // One line: as wide and high as the text.
  QSize sizeHint() const override { return naturalSize(); }
  QSize minimumSizeHint() const override { return naturalSize(); }
  bool hasHeightForWidth() const override { return false; }

  void setVisible(bool visible) override;

 signals:
  void clicked();

 protected:
  virtual void mouseEntered();
  virtual void mouseExited();

  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void moveToOriginY(double originY);

  bool disabled_ = false;
  bool hovered_ = false;
  bool trackingEnabled_ = true;
  Style mainStyle_;
  Style hoveredStyle_;
  std::optional<double> originYNumber_;
  std::optional<TrackingArea> trackingArea_;
  std::optional<QCursor> useCursor_;
};
