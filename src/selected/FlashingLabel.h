#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "diagram/FlashingStateLabel.h"
#include "selected/DoCollectionCurrentOperationState.h"
#include "uikit/LayerAnimationDriver.h"

#include "uikit/AnimationClock.h"
class AttributedStringGenerator;
class FlashingTextLayer;

// The one-line text in the diagram's centre while the Selected list's
// operation runs ("Removing. Please wait..."): it fades out in a second and
// back in the next, for as long as the operation runs. Hidden for none.
class FlashingLabel : public QWidget, public FlashingStateLabel {
  Q_OBJECT

 public:
  // The key of the pulse on the text layer.
  static const QString animationKey;

  explicit FlashingLabel(QWidget* parent = nullptr, AnimationClock& clock = AnimationClock::steady());
  ~FlashingLabel() override;

  DoCollectionCurrentOperationState state() const { return currentState_; }
  int currentState() const override { return static_cast<int>(currentState_); }
  // Only stores the state; a number outside the states is ignored.
  void setCurrentState(int state);

  // Shows the state's text and pulses it, or hides the label for none; the
  // state already shown changes nothing. A number outside the states is
  // ignored.
  void configureWith(int state) override;
  void configureWith(DoCollectionCurrentOperationState state);
  void setHidden(bool hidden) override { QWidget::setHidden(hidden); }

  const std::optional<QString>& stringValue() const { return stringValue_; }
  // Stores the text and gives the text layer its styled form (the empty
  // text for none).
  void setStringValue(const std::optional<QString>& value);

  // Restarts the pulse from full opacity.
  void startAnimation();
  void stopAnimation();

  const std::shared_ptr<FlashingTextLayer>& textLayer() const { return textLayer_; }
  // The text's state text for that state; empty for none.
  static QString textFor(DoCollectionCurrentOperationState state);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutTextLayer();

  DoCollectionCurrentOperationState currentState_ = DoCollectionCurrentOperationState::none;
  std::shared_ptr<AttributedStringGenerator> style_;
  std::optional<QString> stringValue_;
  std::shared_ptr<FlashingTextLayer> textLayer_;
  // Declared after the layer: it lets go of the layer first.
  LayerAnimationDriver driver_;
};
