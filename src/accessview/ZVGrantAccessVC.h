#pragma once

#include "accessview/GrantAccessHelpViewConfig.h"
#include "accessview/ZVCustomLinkButton.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AttributedStringGenerator;

// The reusable panel that asks for full disk access or confirms it: an
// illustration or a logo on the left, title, description, a link and an
// action button on the right. Everything it shows comes from its
// configurator; assigning one redraws the panel.
//
// The layout is worked out in code from named constraint constants, each of
// which may be switched off, on a canvas of the width the constants were
// made for, centred in the view. Two arrangements: the classic one from the
// record's LayoutConfigurator, and the simplified one of newer systems,
// whose title, link and button sit in the middle and whose left column is
// empty.
class ZVGrantAccessVC : public QObject {
  Q_OBJECT

 public:
  // Constants, in points, of the classic layout.
  struct LayoutConfigurator {
    double leftContainerWidth = 0;
    double leftContainerHeight = 0;
    double distanceBetweenContainers = 0;
    double rightContainerTopDistance = 0;
    double leftContainerTopDistance = 0;
    double leftContainerLeadingDistance = 0;
    std::optional<double> rightContainerWidth;
    double titleTrailing = 0;
    double descriptionTrailing = 0;
    double descriptionTopDistance = 0;
    double linkBtnTopDistance = 0;
    double actionBtnTopDistance = 0;
    double linkBtnLeadingDistance = 0;
    double actionBtnLeadingDistance = 0;
    double titleLeadingDistance = 0;
    double descriptionLeadingDistance = 0;
    double leftContainerBottomDistance = 0;
    double rightContainerTrailingDistance = 0;
    double activeButtonWidth = 0;
  };

  struct LogoViewConfigurator {
    std::optional<QColor> logoContainerColor;
    double logoContainerCornerRadius = 0;
    QPointer<QWidget> logoView;
    std::function<void(QWidget* logoView)> logoAnimationAction;
    double logoContainerHeight = 0;
    double logoContainerWidth = 0;
    double logoContainerBottomDistance = 0;
  };

  struct Configurator {
    std::shared_ptr<const AttributedStringGenerator> titleStyle;
    std::shared_ptr<const AttributedStringGenerator> descriptionStyle;
    CustomButtonStyleModifierRef actionBtnStyle;
    HoverCustomButton::ImagesSet actionButtonImgSet;
    LayoutConfigurator layoutConfigurator;
    QIcon leftImage;
    GrantAccessHelpViewConfig grantAccessHelpViewConfig;
    QString titleString;
    std::optional<QString> titleStringSimplified;
    QString descriptionString;
    QString linkString;
    QString btnTitle;
    std::shared_ptr<const AttributedStringGenerator> linkBtnStyle;
    std::optional<QColor> linkBtnColor;
    std::optional<QUrl> linkBtnURL;
    // Runs instead of opening linkBtnURL when set.
    std::function<void()> linkBtnAction;
    bool hideActionButton = false;
    std::function<void()> actionBtnAction;
    std::optional<LogoViewConfigurator> logoViewConfigurator;
    bool hideLogoView = false;
    QString noAccessNeededString;
    std::shared_ptr<const AttributedStringGenerator> noAccessNeededStyle;
    bool useSimplifiedLayout = false;
  };

  // One constant of the layout, in points, and whether it counts.
  struct Constraint {
    double constant = 0;
    bool active = true;
  };
  struct Constraints {
    Constraint leftContainerWidth;
    Constraint leftContainerHeight;
    Constraint distanceBetweenContainersConstraint;
    Constraint rightContainerTopConstraint;
    Constraint leftContainerTopConstraint;
    Constraint leftContainerLeadingConstraint;
    Constraint titleTrailing;
    Constraint descriptionTopConstraint;
    Constraint linkBtnTopConstraint;
    Constraint actionBtnTopConstraint;
    Constraint descriptionTrailingConstraint;
    Constraint linkBtnLeadingConstraint;
    Constraint actionBtnLeadingConstraint;
    Constraint titleLeadingConstraint;
    Constraint descriptionLeadingConstraint;
    Constraint leftContainerBottomConstraint;
    Constraint rightContainerTrailingConstraint;
    Constraint logoContainerHeightConstraint;
    Constraint logoContainerWidthConstraint;
    Constraint logoContainerBottomConstraint;
    Constraint activeButtonWidthConstraint;
    Constraint titleCenterConstraint;
    Constraint linkBtnCenterConstraint;
    Constraint activeButtonCenterConstraint;
    // One more on every record that gives a right column width; the last
    // one counts (they all carry the record's value).
    std::vector<double> rightContainerWidthConstraints;
  };

  // The width, in points, the layout constants were made for: the classic
  // layout's two columns with their margins.
  static constexpr double kDesignWidth = 728;

  ZVGrantAccessVC();
  ~ZVGrantAccessVC() override;

  // The panel's view; the caller places (and so owns) it. A view never
  // placed goes with the panel.
  QWidget* view() const { return view_; }

  const std::optional<Configurator>& configurator() const { return configurator_; }
  // Stores the record and redraws the panel from it; none changes nothing.
  void setConfigurator(std::optional<Configurator> configurator);
  void apply(const std::optional<Configurator>& configurator);

  // Switches the constraints of the simplified layout and answers its
  // constants.
  LayoutConfigurator simplifiedLayoutConfigurator();
  // Before the permission existed only the note shows.
  void updateVisibilityForSystemVersion();
  void runLogoAnimation();
  // Runs the link's action, or else opens the link button's address, if
  // it has one.
  void linkButtonPressed();
  // Runs the record's action, if there is one.
  void actionButtonPressed();

  const Constraints& constraints() const { return constraints_; }
  AttributedTextField* titleField() const { return titleField_; }
  AttributedTextField* descriptionField() const { return descriptionField_; }
  ZVCustomLinkButton* instructionBtn() const { return instructionBtn_; }
  HoverCustomButton* actionBtn() const { return actionBtn_; }
  QWidget* logoViewContainer() const { return logoViewContainer_; }
  QWidget* imageContainer() const { return imageContainer_; }
  AttributedTextField* noAccessNeededField() const { return noAccessNeededField_; }
  QWidget* rightContainer() const { return rightContainer_; }
  ColoredView* logoBackgroundView() const { return logoBackgroundView_; }
  QWidget* grantAccessHelpViewController() const { return grantAccessHelpViewController_; }
  QWidget* leftView() const { return leftView_; }
  QWidget* logoView() const { return logoView_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadView();
  void viewDidLoad();
  void applyLayoutConfigurator(const LayoutConfigurator& layout);
  void applyLogoViewConfigurator(const LogoViewConfigurator& logo);
  // Puts `view` into `container` in place of `current`, pinned to its size.
  static void place(QPointer<QWidget>& current, QWidget* view, QWidget* container);
  void layoutViews();
  void layoutRightColumn(double width);

  std::optional<Configurator> configurator_;
  Constraints constraints_;
  QPointer<QWidget> view_;
  QPointer<AttributedTextField> titleField_;
  QPointer<AttributedTextField> descriptionField_;
  QPointer<ZVCustomLinkButton> instructionBtn_;
  QPointer<HoverCustomButton> actionBtn_;
  QPointer<QWidget> logoViewContainer_;
  QPointer<QWidget> imageContainer_;
  QPointer<AttributedTextField> noAccessNeededField_;
  QPointer<QWidget> rightContainer_;
  QPointer<ColoredView> logoBackgroundView_;
  QPointer<QWidget> grantAccessHelpViewController_;
  QPointer<QWidget> leftView_;
  QPointer<QWidget> logoView_;
};
