#pragma once

#include "uikit/AttributedTextField.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/CustomSeparator.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/WindowWithCustomControls.h"
#include "windows/AboutZelvaneBtn.h"
#include "windows/ZVAboutLinkSource.h"
#include "windows/ZVAboutWCButtonImageContent.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AttributedStringGenerator;
class Bundle;
class QHBoxLayout;

// The About window: the application's name, version and copyright under the
// maker's logo, with the maker's links and a contact button. It knows
// nothing of the application: every style, image, switch and link source
// comes in one Configurator. A link whose address is not configured shows
// disabled and opens nothing. The window is made with the controller and
// shown by showWindow(); closing it keeps the controller.
class ZVAboutWC : public QObject {
  Q_OBJECT

 public:
  struct Configurator {
    double cornerRadius = 0;
    QString getAppReleaseVersionWithBuildNumber;
    std::shared_ptr<const AttributedStringGenerator> aboutLogoLabelTitle;
    std::shared_ptr<const AttributedStringGenerator> aboutVersionLabel;
    std::shared_ptr<const AttributedStringGenerator> aboutCopyrightLabel;
    std::shared_ptr<const AttributedStringGenerator> dialogHeaderTitle;
    HoverCustomButton::ImagesSet buttonsImagesSet;
    CustomButtonStyleModifierRef button1Style;
    CustomButtonStyleModifierRef button2Style;
    // Installed behind everything; the window takes it over.
    QPointer<QWidget> backgroundView;
    QColor separatorsColor;
    QIcon companyIcon;
    std::optional<HoverCustomButton::ImagesSet> companyIconSet;
    ZVAboutWCButtonImageContent faceBookIcon = ZVAboutWCButtonImageContent::image({});
    ZVAboutWCButtonImageContent youtubeIcon = ZVAboutWCButtonImageContent::image({});
    ZVAboutWCButtonImageContent twitterIcon = ZVAboutWCButtonImageContent::image({});
    double controlsLeading = 0;
    double controlsTop = 0;
    std::optional<QUrl> howUninstallURL;
    double bottomButtonsStackRightWidth = 0;
    CustomSeparator::DrawBody separatorDrawBody;
    double titleTopDistance = 0;
    bool haveContactUsWindow = false;
    bool showOnlyTermsAndConditions = false;
    std::optional<QString> defaultAppName;
    ZVAboutLinkSource aboutLinkSource = ZVAboutLinkSource::vsl;
    bool isHidenHowToUninstallLink = false;
    bool shouldHideCreditsLink = false;
  };

  // Makes the window and its controls, and wakes them (see awakeFromNib).
  ZVAboutWC();
  ~ZVAboutWC() override;

  QWidget* window() const;
  // Shows the window and makes it active.
  void showWindow();

  const std::optional<Configurator>& configurator() const { return configurator_; }
  // Stores the configuration and applies it at once.
  void setConfigurator(std::optional<Configurator> configurator);

  const std::function<void()>& onContactUs() const { return onContactUs_; }
  void setOnContactUs(std::function<void()> block) { onContactUs_ = std::move(block); }

  const QString& appReleaseVersionWithBuildNumber() const { return appReleaseVersionWithBuildNumber_; }
  // Stores the version text and refreshes the version line.
  void setAppReleaseVersionWithBuildNumber(const QString& version);

  QWidget* backgroundView() const { return backgroundView_; }
  // Installs `view` under everything in the background holder; the view
  // already installed stays as it is.
  void setBackgroundView(QWidget* view);

  // The name the window shows: `defaultAppName`, else the bundle's name,
  // else "App Name".
  static QString displayedAppName(const std::optional<QString>& defaultAppName, const Bundle& bundle);

  // Controls; a removed control reads null.
  AttributedTextField* titleNameLabel() const { return titleNameLabel_; }
  AttributedTextField* logoLabel() const { return logoLabel_; }
  AttributedTextField* versionLabel() const { return versionLabel_; }
  AttributedTextField* copyrightLabel() const { return copyrightLabel_; }
  HoverCustomButton* aboutZelvaneProductsButton() const { return aboutZelvaneProductsButton_; }
  HoverCustomButton* aboutCreditsButton() const { return aboutCreditsButton_; }
  HoverCustomButton* aboutContactUsButton() const { return aboutContactUsButton_; }
  QWidget* bottomStackView() const { return bottomStackView_; }
  CustomButton* termsConditionsButton() const { return termsConditionsButton_; }
  CustomButton* privacyPolicyButton() const { return privacyPolicyButton_; }
  CustomButton* howUninstallButton() const { return howUninstallButton_; }
  CustomSeparator* delimiterColoredView() const { return delimiterColoredView_; }
  CustomSeparator* delimiterColoredViewDown() const { return delimiterColoredViewDown_; }
  QWidget* backgroundContainerView() const { return backgroundContainerView_; }
  QWidget* headerView() const { return headerView_; }
  AboutZelvaneBtn* zelvaneIcon() const { return zelvaneIcon_; }
  HoverCustomButton* faceBookIcon() const { return faceBookIcon_; }
  HoverCustomButton* youtubeIcon() const { return youtubeIcon_; }
  HoverCustomButton* twitterIcon() const { return twitterIcon_; }
  QWidget* informativeButtonsStackView() const { return informativeButtonsStackView_; }
  // The layout values the configurator sets: the space right (and left) of
  // the bottom stack, the header title's distance from the top, and the
  // bottom stack's offset from the centre.
  double bottomButtonsStackRightWidthConstraint() const { return bottomButtonsStackRightWidth_; }
  double titleTopConstraint() const { return titleTopDistance_; }
  double stackViewCenteringConstraint() const { return stackViewCentering_; }
  // Whether the bottom stack's links share its width equally.
  bool bottomStackFillsEqually() const { return bottomStackFillsEqually_; }
  // The corner radius of the header and of the window's content.
  double headerCornerRadius() const { return headerCornerRadius_; }
  double contentCornerRadius() const { return contentCornerRadius_; }

  // The actions of the controls.
  void aboutZelvaneProductsButtonPressed();
  void aboutCreditsButtonPressed();
  void aboutContactUsButtonPressed();
  void zelvaneLinkButtonPressed();
  void facebookButtonPressed();
  void youtubeButtonPressed();
  void twitterButtonPressed();
  void termsConditionsButtonPressed();
  void privacyPolicyButtonPressed();
  void howUninstallButtonPressed();
  void enEscButtonPressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadWindow();
  void buildHeader(QWidget& content);
  void buildBody(QWidget& content);
  void buildBottomRow(QWidget& content);
  void connectActions();
  void awakeFromNib();
  void layoutViews();

  void applyConfigurator();
  void applyButtonImages();
  void applyVisibilitySwitches(const Configurator& configurator);
  void updateVersionLabel();
  void updateLinksEnabled();

  // The page each link control opens; none without a configurator, for a
  // hidden link, or when the address is not configured.
  std::optional<QUrl> productsAddress() const;
  std::optional<QUrl> homeAddress() const;
  std::optional<QUrl> creditsAddress() const;
  std::optional<QUrl> contactAddress() const;
  std::optional<QUrl> uninstallAddress() const;
  static void open(const std::optional<QUrl>& address);

  std::optional<Configurator> configurator_;
  std::function<void()> onContactUs_;
  QString appReleaseVersionWithBuildNumber_;
  QPointer<QWidget> backgroundView_;

  QPointer<WindowWithCustomControls> window_;
  QPointer<AttributedTextField> titleNameLabel_;
  QPointer<AttributedTextField> logoLabel_;
  QPointer<AttributedTextField> versionLabel_;
  QPointer<AttributedTextField> copyrightLabel_;
  QPointer<HoverCustomButton> aboutZelvaneProductsButton_;
  QPointer<HoverCustomButton> aboutCreditsButton_;
  QPointer<HoverCustomButton> aboutContactUsButton_;
  QPointer<QWidget> bottomStackView_;
  QHBoxLayout* bottomStackLayout_ = nullptr;
  QPointer<CustomButton> termsConditionsButton_;
  QPointer<CustomButton> privacyPolicyButton_;
  QPointer<CustomButton> howUninstallButton_;
  QPointer<CustomSeparator> delimiterColoredView_;
  QPointer<CustomSeparator> delimiterColoredViewDown_;
  QPointer<QWidget> backgroundContainerView_;
  QPointer<QWidget> headerView_;
  QPointer<AboutZelvaneBtn> zelvaneIcon_;
  QPointer<HoverCustomButton> faceBookIcon_;
  QPointer<HoverCustomButton> youtubeIcon_;
  QPointer<HoverCustomButton> twitterIcon_;
  QPointer<QWidget> socialIconsRow_;
  QPointer<QWidget> informativeButtonsStackView_;
  QHBoxLayout* informativeButtonsLayout_ = nullptr;
  double bottomButtonsStackRightWidth_ = 38.0;
  double titleTopDistance_ = 9.0;
  double stackViewCentering_ = 0.0;
  bool bottomStackFillsEqually_ = false;
  double headerCornerRadius_ = 0;
  double contentCornerRadius_ = 0;
};
