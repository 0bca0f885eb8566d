#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "promo/ZVCustomSpinner.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

class AttributedTextField;
class ColoredView;
class QBoxLayout;
class QLabel;
class WindowWithCustomControls;
class ZVMediaResourcesCheckboxButtton;
class ZVMediaResourcesRemoveDialogWCListener;

// A small frameless confirmation window: the application icon, a title and
// subtitle, a message beside an illustration, a do-not-show-again check box
// and the continue and skip buttons in a footer. It decides nothing itself:
// its texts, images and looks come in one Configurator, and every choice
// (continue, skip, or the window's close button, which counts as skip) goes
// to a weakly held listener, which also closes the window. While the
// listener works on a choice it can show a status line with a spinner.
class ZVMediaResourcesRemoveDialogWC : public QObject {
  Q_OBJECT

 public:
  using TextStyle = std::shared_ptr<const AttributedStringGenerator>;

  struct Configurator {
    QString continueBtnTitle;
    QString skipBtnTitle;
    QString checkBoxTitle;
    // Shown as the title and as the window's title line.
    QString generalTitle;
    // None shows an empty subtitle.
    std::optional<QString> subTitle;
    QString message;
    TextStyle checkBoxTextStyle;
    double controlsTop = 0;
    double controlsLeading = 0;
    // Rounds the footer's lower corners.
    double windowCornerRadius = 0;
    TextStyle windowTitleStyle;
    TextStyle titleStyle;
    TextStyle subTitleStyle;
    TextStyle bodyMessageLabelStyle;
    TextStyle statusLabelStyle;
    QIcon applicationIcon;
    QIcon bodyImageView;
    QIcon checkboxImage;
    QIcon checkboxAlternateImage;
    // Installed behind everything; the dialog takes it over.
    QPointer<QWidget> backgroundView;
    QColor footerViewColor;
    CustomButtonStyleModifierRef skipButtonStyle;
    CustomButtonStyleModifierRef continueButtonStyle;
    HoverCustomButton::ImagesSet skipButtonImgSet;
    HoverCustomButton::ImagesSet continueButtonImgSet;
    // Installed beside the status line; the dialog takes it over.
    QPointer<ZVCustomSpinner> spinnerView;
  };

  // Makes the window, hidden: its owner shows it.
  ZVMediaResourcesRemoveDialogWC();
  ~ZVMediaResourcesRemoveDialogWC() override;

  const std::optional<Configurator>& configurator() const { return configurator_; }
  // Stores the configurator and applies all of it at once.
  void setConfigurator(std::optional<Configurator> configurator);
  std::shared_ptr<ZVMediaResourcesRemoveDialogWCListener> listener() const { return listener_.lock(); }
  void setListener(std::weak_ptr<ZVMediaResourcesRemoveDialogWCListener> listener) { listener_ = std::move(listener); }

  // While in progress both buttons are disabled and the status line and
  // the spinner show and run.
  void showProgress(const QString& status, bool isInProgress);

  void onConttinueButtonPressed();
  void onSkipButtonPressed();
  // The window's close button: reported like skip, and the window stays.
  void performClose();

  WindowWithCustomControls* window() const;
  QLabel* applicationIconImgView() const { return applicationIconImgView_; }
  AttributedTextField* titleLabel() const { return titleLabel_; }
  AttributedTextField* subTitleLabel() const { return subTitleLabel_; }
  AttributedTextField* bodyMessageLabel() const { return bodyMessageLabel_; }
  QLabel* bodyImageView() const { return bodyImageView_; }
  ZVMediaResourcesCheckboxButtton* dontShowAgainBtn() const { return dontShowAgainBtn_; }
  HoverCustomButton* continueBtn() const { return continueBtn_; }
  HoverCustomButton* skipBtn() const { return skipBtn_; }
  AttributedTextField* statusLabel() const { return statusLabel_; }
  QWidget* spinnerView() const { return spinnerView_; }
  QWidget* backgroundContainerView() const { return backgroundContainerView_; }
  AttributedTextField* windowTitle() const { return windowTitle_; }
  ColoredView* footerView() const { return footerView_; }
  ColoredView* footerBackgroundView() const { return footerBackgroundView_; }
  // The space above the footer's buttons.
  int footerContentTopSpace() const;
  ZVCustomSpinner* spinner() const { return spinner_; }
  QWidget* backgroundView() const { return backgroundView_; }

 private:
  void buildWindow();
  QWidget* buildBody();
  QWidget* buildFooter();
  void awakeFromNib();
  void applyConfigurator();
  void applyTexts(const Configurator& configurator);
  void applyButtons(const Configurator& configurator);
  void setBackgroundView(QWidget* view);
  void setSpinner(ZVCustomSpinner* spinner);
  void setupFooter(const Configurator& configurator);
  void report(bool didChooseContinue);

  std::optional<Configurator> configurator_;
  std::weak_ptr<ZVMediaResourcesRemoveDialogWCListener> listener_;
  // Owns every view below.
  std::unique_ptr<WindowWithCustomControls> window_;
  QLabel* applicationIconImgView_ = nullptr;
  AttributedTextField* titleLabel_ = nullptr;
  AttributedTextField* subTitleLabel_ = nullptr;
  AttributedTextField* bodyMessageLabel_ = nullptr;
  QLabel* bodyImageView_ = nullptr;
  ZVMediaResourcesCheckboxButtton* dontShowAgainBtn_ = nullptr;
  HoverCustomButton* continueBtn_ = nullptr;
  HoverCustomButton* skipBtn_ = nullptr;
  AttributedTextField* statusLabel_ = nullptr;
  QWidget* spinnerView_ = nullptr;
  QWidget* backgroundContainerView_ = nullptr;
  AttributedTextField* windowTitle_ = nullptr;
  ColoredView* footerView_ = nullptr;
  ColoredView* footerBackgroundView_ = nullptr;
  QBoxLayout* footerContent_ = nullptr;
  QPointer<ZVCustomSpinner> spinner_;
  QPointer<QWidget> backgroundView_;
};
