/*
 * Declares a controller that keeps three kinds of state: the last configurator, a delegate it does
 * not own, and pointers into the view tree of its window. The views are created once, in the
 * constructor, and remain the same objects while configurators come and go. Only the background
 * view can be swapped, which is why it is held by a guarded pointer and the others by plain ones.
 */
#pragma once

#include "appstyle/TextAttributes.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/CustomSeparator.h"
#include "uikit/HoverCustomButton.h"
#include "windows/PrivacyPolicyWindowController.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class AttributedStringGenerator;
class AttributedTextField;
class ColoredView;
class QLabel;
class QSpacerItem;
class ZVPrivacyPolicyBottomBarView;
class ZVPrivacyPolicyWindow;
class ZVTextViewContainer;

// The privacy window's controller: a background picture, the application's
// name, the agreement text with its two links, and Quit and Accept. It only
// reports which button was pressed, to its delegate; every look, image and
// text style comes from the configurator.
class ZVPrivacyPolicyWindowController : public QObject, public PrivacyPolicyWindowController {
  Q_OBJECT

 public:
  // A plain bundle of values that can be copied; copies share the style objects and point to the
  // same background view, so one configurator should not be given to two controllers while it
  // carries a view.
  struct Configurator {
    QString defaultAppName;
    // The two button styles may be null, in which case the button keeps its present style.
    CustomButtonStyleModifierRef quitButtonStyle;
    CustomButtonStyleModifierRef acceptButtonStyle;
    QColor centralBakgroundViewColor;
    QColor bottomBakgroundViewColor;
    // Unset is passed on to the separator as no background colour.
    std::optional<QColor> separatorColor;
    QIcon bgImage;
    // Without this generator the title label receives no text, and the same holds for the
    // description and the generator below.
    std::shared_ptr<const AttributedStringGenerator> titleLabelStyle;
    std::shared_ptr<const AttributedStringGenerator> buttonsTitleTextViewContainerTextStyle;
    TextAttributes linkTextAttributes;
    // Used for the content view, the central background and the bottom bar alike, so that their
    // corners match.
    double windowCornerRadius = 0;
    // Drawn behind everything; the controller owns it once placed.
    QPointer<QWidget> backgroundView;
    HoverCustomButton::ImagesSet quitButtonImageSet;
    HoverCustomButton::ImagesSet acceptButtonImageSet;
    // Gap in pixels between title and description; the fraction is dropped.
    double descriptionTopDistance = 0;
    CustomSeparator::DrawBody separatorDrawBody;
    // Affects the bar's own fill and not the buttons on it.
    double bottomBarOpacity = 1;
  };

  // Loads the window and its views.
  ZVPrivacyPolicyWindowController();
  // Deletes the window, so pointers obtained from window() or the outlets end with the controller.
  ~ZVPrivacyPolicyWindowController() override;

  const std::optional<Configurator>& configurator() const { return configurator_; }
  // Applies it at once.
  void setConfigurator(std::optional<Configurator> configurator);

  PrivacyPolicyWindowControllerDelegate* delegate() const override { return delegate_; }
  // The pointer is neither owned nor guarded: a delegate that goes first must be taken out with
  // null.
  void setDelegate(PrivacyPolicyWindowControllerDelegate* delegate) override { delegate_ = delegate; }
  QWidget* window() const override;

  // Outlets.
  AttributedTextField* titleLabel() const { return titleLabel_; }
  QLabel* bgImageView() const { return bgImageView_; }
  ZVTextViewContainer* buttonsTitleTextViewContainer() const { return buttonsTitleTextViewContainer_; }
  ColoredView* centralBakgroundView() const { return centralBakgroundView_; }
  CustomSeparator* separateLineColoredView() const { return separateLineColoredView_; }
  HoverCustomButton* quitButton() const { return quitButton_; }
  HoverCustomButton* acceptButton() const { return acceptButton_; }
  QWidget* backgroundContainerView() const { return backgroundContainerView_; }
  ColoredView* cornerFixer() const { return cornerFixer_; }
  ZVPrivacyPolicyBottomBarView* bottomBarColoredView() const { return bottomBarColoredView_; }
  ColoredView* centralBackgroundCornersFixer() const { return centralBackgroundCornersFixer_; }
  // The description's distance below the title.
  double descriptionTopConstraintConstant() const;

  // Null when no view is placed, and also after the placed view was destroyed elsewhere.
  QWidget* backgroundView() const { return backgroundView_; }
  void setBackgroundView(QWidget* view);

  void quitButtonAction();
  void acceptButtonAction();

 protected:
  // Called from the constructor too, where an override in a derived class is not reached yet;
  // setConfigurator does reach it.
  virtual void applyConfigurator(const std::optional<Configurator>& configurator);

 private:
  // Must run once and before awakeFromNib, since it fills in the view pointers below.
  void loadWindow();
  QWidget* makeBottomBar(QWidget* parent);
  void awakeFromNib();

  // Kept as given, even when empty, and returned by configurator().
  std::optional<Configurator> configurator_;
  PrivacyPolicyWindowControllerDelegate* delegate_ = nullptr;
  // The window and its views, which the window owns.
  ZVPrivacyPolicyWindow* window_ = nullptr;
  ColoredView* contentView_ = nullptr;
  AttributedTextField* titleLabel_ = nullptr;
  QLabel* bgImageView_ = nullptr;
  ZVTextViewContainer* buttonsTitleTextViewContainer_ = nullptr;
  ColoredView* centralBakgroundView_ = nullptr;
  CustomSeparator* separateLineColoredView_ = nullptr;
  HoverCustomButton* quitButton_ = nullptr;
  HoverCustomButton* acceptButton_ = nullptr;
  QWidget* backgroundContainerView_ = nullptr;
  ColoredView* cornerFixer_ = nullptr;
  // Not a widget but a layout item, owned by the column layout; after its size changes that layout
  // must be invalidated.
  QSpacerItem* descriptionTopConstraint_ = nullptr;
  ZVPrivacyPolicyBottomBarView* bottomBarColoredView_ = nullptr;
  ColoredView* centralBackgroundCornersFixer_ = nullptr;
  // Guarded because the view can also be destroyed from outside or along with the window, and must
  // not be deleted twice.
  QPointer<QWidget> backgroundView_;
};
