/*
 * Keeps a button's look in step with its state by applying the style modifier stored for that
 * state. Pointer events, window changes, showing and enabling all update the hover flag or the
 * enabled state, and then restyle through currentState() and applyStyle(). The hover flag is kept
 * up to date even while style changes are switched off, so switching them on again shows the right
 * look. Subclasses supply modifiers through styleModifier(), which is asked when the button is
 * woken.
 */
#include "uikit/HoverCustomButton.h"

#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/IsMouseOver.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/ResourceImages.h"
#include "uikit/ViewWindow.h"
#include "uikit/WindowMoveObserver.h"

HoverCustomButton::HoverCustomButton(QWidget* parent)
    : CustomButton(parent), windowMoves_(new WindowMoveObserver(*this, [this] { viewDidMoveToWindow(); })) {
  KeyWindowNotifications::install();
}

HoverCustomButton::~HoverCustomButton() = default;

HoverCustomButton::State HoverCustomButton::currentState() const {
  // The order matters: disabled wins over hovered, and a set hover flag is trusted without looking
  // at the pointer. Only when the flag is off is the pointer's position checked, and it counts
  // only in the key window.
  if (!isEnabled()) return State::disabled;
  if (isHovered_) return State::hovered;
  if (!IsMouseOver::isMouseOverVisibleBounds(*this)) return State::normal;
  return ViewWindow::isInKeyWindow(*this) ? State::hovered : State::normal;
}

void HoverCustomButton::applyStyle(State state) {
  CustomButtonStyleModifierRef modifier;
  // An entry that holds a null modifier still counts as found, so nothing is applied and the
  // button keeps its present look; the normal modifier steps in only when the state has no entry.
  if (const auto found = stateModifiers_.find(state); found != stateModifiers_.end()) {
    modifier = found->second;
  } else if (const auto normal = stateModifiers_.find(State::normal); normal != stateModifiers_.end()) {
    modifier = normal->second;
  } else {
    modifier = defaultStyleModifier();
  }
  if (modifier) apply(*modifier);
}

void HoverCustomButton::setStyleModifiers(CustomButtonStyleModifierRef normal, CustomButtonStyleModifierRef hovered,
                                          CustomButtonStyleModifierRef disabled) {
  if (normal) stateModifiers_[State::normal] = std::move(normal);
  if (hovered) stateModifiers_[State::hovered] = std::move(hovered);
  if (disabled) stateModifiers_[State::disabled] = std::move(disabled);
  applyStyle(currentState());
}

void HoverCustomButton::setWithImage(const QIcon& image, const QIcon& hoverImage, const QIcon& alternativeImage) {
  using Modifier = CustomButtonStyleDefaultModifier;
  stateModifiers_[State::normal] =
      CustomButtonStyle::compoundModifier({Modifier::customImage(image), Modifier::customAlternateImage(alternativeImage)});
  stateModifiers_[State::hovered] = CustomButtonStyle::compoundModifier(
      {Modifier::customImage(hoverImage), Modifier::customAlternateImage(alternativeImage)});
  // The normal image is shown even if the pointer is over the button; the hover image follows the
  // next time the hovered style is applied. A modifier for the disabled state is left as it was.
  apply(*stateModifiers_[State::normal]);
}

void HoverCustomButton::set(const ImagesSet& imagesSet) {
  setWithImage(imagesSet.image, imagesSet.hoverImage, imagesSet.alternativeImage);
}

void HoverCustomButton::setImages(const QString& name) { set(imagesSetNamed(name)); }

HoverCustomButton::ImagesSet HoverCustomButton::imagesSetNamed(const QString& name) {
  return {ResourceImages::imageNamed(name), ResourceImages::imageNamed(name + QStringLiteral("_hover")),
          ResourceImages::imageNamed(name + QStringLiteral("_click"))};
}

void HoverCustomButton::setStyleChangeable(bool changeable) {
  if (changeable == isStyleChangeable_) return;
  isStyleChangeable_ = changeable;
  if (changeable) {
    applyStyle(currentState());
    return;
  }
  // Switching changes off freezes the button in its normal look, whatever state it is in at that
  // moment.
  if (const auto normal = stateModifiers_.find(State::normal); normal != stateModifiers_.end() && normal->second) {
    apply(*normal->second);
  }
  // Pressing no longer changes the image.
  setAlternateImage(image());
}

void HoverCustomButton::awakeFromNib() {
  CustomButton::awakeFromNib();
  // A virtual call in the constructor would not reach a subclass's override, so the modifiers are
  // asked for here. A null answer leaves a modifier set earlier in place.
  for (State state : {State::normal, State::hovered, State::disabled}) {
    if (CustomButtonStyleModifierRef modifier = styleModifier(state)) stateModifiers_[state] = std::move(modifier);
  }
  setTrackingEnable(true);
  applyStyle(currentState());
}

void HoverCustomButton::setEnabled(bool enabled) {
  const bool wasEnabled = isEnabled();
  CustomButton::setEnabled(enabled);
  // Comparing isEnabled() before and after, not the argument, avoids restyling when the call had
  // no effect.
  if (isEnabled() != wasEnabled && isStyleChangeable_) applyStyle(currentState());
}

void HoverCustomButton::setVisible(bool visible) {
  // Has to be read before the base class changes it, as both checks below compare against it.
  const bool wasHidden = isHidden();
  CustomButton::setVisible(visible);
  if (wasHidden && visible) viewDidUnhide();
  // This also covers hiding, where viewDidUnhide() is not called.
  if (wasHidden != isHidden() && resetHoverOnHiding_) updateHoverState();
}

void HoverCustomButton::viewDidUnhide() {
  if (!resetHoverOnHiding_) return;
  updateHoverState();
  // updateHoverState() restyles only when the hover flag changes, so the style is applied here in
  // any case.
  applyStyle(currentState());
}

void HoverCustomButton::updateHoverState() {
  const bool wasHovered = isHovered_;
  const bool over = IsMouseOver::isMouseOverVisibleBounds(*this) && ViewWindow::window(*this);
  // `over` is tested first, so the key window is asked about only when the button is in a window.
  const bool hovered = over && ViewWindow::isInKeyWindow(*this);
  if (hovered == wasHovered) return;
  isHovered_ = hovered;
  if (isStyleChangeable_) applyStyle(currentState());
}

void HoverCustomButton::updateTrackingAreas() {
  CustomButton::updateTrackingAreas();
  // A disabled button, or one without tracking, keeps its hover flag as it is.
  if (isTrackingEnable() && isEnabled()) updateHoverState();
}

void HoverCustomButton::setHoveredAndRestyle(bool hovered) {
  const bool changed = hovered != isHovered_;
  // The flag is stored even when the style may not change, because currentState() relies on it
  // later.
  isHovered_ = hovered;
  if (changed && isStyleChangeable_) applyStyle(currentState());
}

void HoverCustomButton::mouseEntered() {
  setHoveredAndRestyle(true);
}

void HoverCustomButton::mouseExited() {
  setHoveredAndRestyle(false);
}

void HoverCustomButton::viewDidMoveToWindow() {
  if (const QWidget* window = windowMoves_->window()) {
    // A window that loses key status sends no mouse exit by itself, so hovering is ended through
    // this notification.
    observers_.observe(
        KeyWindowNotifications::kDidResignKey,
        [this](const Notification& notification) { windowDidResignKey(notification); },
        KeyWindowNotifications::object(window));
  } else {
    observers_.stopObserving(KeyWindowNotifications::kDidResignKey);
  }
}

void HoverCustomButton::windowDidResignKey(const Notification& notification) {
  const QWidget* window = KeyWindowNotifications::window(notification);
  // Checked against the button's present window, so a notification about another window does not
  // end the hover.
  if (window && window == ViewWindow::window(*this)) setHoveredAndRestyle(false);
}
