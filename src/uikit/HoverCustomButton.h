#pragma once

#include "runtime/NotificationCenter.h"
#include "uikit/CustomButton.h"

#include <map>

class WindowMoveObserver;

// A custom button that changes its look with its state: normal, hovered
// (pointer over it while its window is key) or disabled. Each state may have
// a style modifier; entering a state applies its modifier (the normal one
// when it has none, the default modifier when neither exists). Styles are
// cumulative, so each state's modifier must name everything that differs
// between the states.
class HoverCustomButton : public CustomButton {
  Q_OBJECT

 public:
  enum class State {
    normal,
    hovered,
    disabled
  };

  // The images shown normally, while hovered and while pressed.
  struct ImagesSet {
    QIcon image;
    QIcon hoverImage;
    QIcon alternativeImage;
  };

  explicit HoverCustomButton(QWidget* parent = nullptr);
  ~HoverCustomButton() override;

  const std::map<State, CustomButtonStyleModifierRef>& stateModifiers() const { return stateModifiers_; }
  void setStateModifiers(std::map<State, CustomButtonStyleModifierRef> modifiers) {
    stateModifiers_ = std::move(modifiers);
  }
  bool isStyleChangeable() const { return isStyleChangeable_; }
  virtual void setStyleChangeable(bool changeable);
  bool isHovered() const { return isHovered_; }
  bool resetHoverOnHiding() const { return resetHoverOnHiding_; }
  void setResetHoverOnHiding(bool reset) { resetHoverOnHiding_ = reset; }

  State currentState() const;

  using CustomButton::apply;
  // Sets the three images (see setWithImage).
  virtual void set(const ImagesSet& imagesSet);
  void apply(const ImagesSet& imagesSet) { set(imagesSet); }
  // The normal and hovered modifiers become image-only modifiers with these
  // images, and the normal images are shown at once.
  virtual void setWithImage(const QIcon& image, const QIcon& hoverImage, const QIcon& alternativeImage);
  // The application's images `name`, `name`_hover and `name`_click.
  void setImages(const QString& name);
  // The images NAME, NAME_hover and NAME_click as normal, hover and pressed.
  static ImagesSet imagesSetNamed(const QString& name);
  // Replaces the modifiers given (null ones keep theirs) and shows the
  // current state's look.
  virtual void setStyleModifiers(CustomButtonStyleModifierRef normal, CustomButtonStyleModifierRef hovered,
                                 CustomButtonStyleModifierRef disabled);
  virtual void applyStyle(State state);
  // A subclass's modifier for a state, asked once when woken; none here.
  virtual CustomButtonStyleModifierRef styleModifier(State state) const { return nullptr; }
  // Looks again whether the pointer is over the button in the key window.
  virtual void updateHoverState();

  void awakeFromNib() override;
  void setEnabled(bool enabled) override;
  void updateTrackingAreas() override;
  void setVisible(bool visible) override;

 protected:
  void mouseEntered() override;
  void mouseExited() override;
  virtual void viewDidMoveToWindow();
  virtual void viewDidUnhide();
  virtual void windowDidResignKey(const Notification& notification);

 private:
  void setHoveredAndRestyle(bool hovered);

  std::map<State, CustomButtonStyleModifierRef> stateModifiers_;
  bool isStyleChangeable_ = true;
  bool isHovered_ = false;
  bool resetHoverOnHiding_ = false;
  NotificationObserverScope observers_;
  WindowMoveObserver* windowMoves_;
};
