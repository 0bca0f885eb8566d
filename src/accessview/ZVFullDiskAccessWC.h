#pragma once

#include <QPushButton>
#include "accessview/ApplicationBundle.h"
#include "accessview/DraggableLogoViewListener.h"
#include "accessview/ZVDraggableLogoView.h"
#include "runtime/NotificationCenter.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/WindowWithCustomControls.h"
#include "uikit/ZVTextViewContainer.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AttributedStringGenerator;
class MacOSVersion;
class QVariantAnimation;

// A small frameless guidance window: title, optional subtitle, numbered
// steps, the application's icon bouncing in a rounded container (drag it
// into the settings' list) and an optional "Read more" link. It closes
// itself once full disk access is found granted: when the application
// becomes active again, or when a drag of the icon ends. Shown as a sheet
// of a parent window, or as a free window centred over it.
class ZVFullDiskAccessWC : public QObject, public DraggableLogoViewListener {
  Q_OBJECT

 public:
  struct LogoContainerConfigurator {
    std::optional<QColor> backgroundColor;
    double cornerRadius = 0;
    std::optional<QColor> borderColor;
    double borderWidth = 0;
  };

  struct Configurator {
    double windowCornerRadius = 0;
    double windowControlsTop = 0;
    double windowControlsLeading = 0;
    // 0 a normal window; above 0 it floats over the other windows.
    int windowLevel = 0;
    std::shared_ptr<const AttributedStringGenerator> titleStyle;
    // Merged into the description's link ranges.
    std::optional<QTextCharFormat> linkTextAttributes;
    std::shared_ptr<const AttributedStringGenerator> generalTextStyle;
    std::shared_ptr<const AttributedStringGenerator> linkStyle;  // may be null
    LogoContainerConfigurator logoContainerConfig;
    std::optional<QUrl> linkToOpen;
    QPointer<QWidget> backgroundView;
    bool showSubtitle = false;
    std::shared_ptr<const AttributedStringGenerator> subtitleStyle;  // may be null
    bool showLinkButton = false;
    ApplicationBundle bundle = ApplicationBundle::main();
  };

  ZVFullDiskAccessWC(bool showAsSheet, bool isMovable);
  ~ZVFullDiskAccessWC() override;

  const std::optional<Configurator>& configurator() const { return configurator_; }
  void setConfigurator(std::optional<Configurator> configurator);

  // Shows the window over `parent`; without a parent nothing shows and the
  // completion runs at once. As a sheet the completion runs when it ends.
  void present(QWidget* parent, std::function<void()> completion);
  void dismiss();
  void closeIfAccessGranted();
  void openLink();

  void draggableLogoViewDidGrantAccess() override { dismiss(); }

  // The descriptions and the probe ask this version; the system's unless set.
  void setSystemVersion(const MacOSVersion& version) { systemVersion_ = &version; }

  // The 172 offsets (points, upwards) of one 1.2 s round of the bounce.
  static std::vector<double> logoBounceOffsets();

  bool showAsSheet() const { return showAsSheet_; }
  bool isMovable() const { return isMovable_; }
  bool isAnimating() const { return isAnimating_; }
  WindowWithCustomControls* window() const { return window_; }
  AttributedTextField* titleLabel() const { return titleLabel_; }
  AttributedTextField* subtitleLabel() const { return subtitleLabel_; }
  QPushButton* readMoreButton() const { return readMoreButton_; }
  ZVDraggableLogoView* logoImageView() const { return logoImageView_; }
  ZVTextViewContainer* textView() const { return textView_; }
  ColoredView* logoContainer() const { return logoContainer_; }
  QWidget* mainViewContainer() const { return mainViewContainer_; }
  QWidget* backgroundView() const { return backgroundView_; }
  QVariantAnimation* logoAnimation() const { return logoAnimation_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadWindow();
  void applyConfigurator(const Configurator& configurator);
  void setupWindow(const Configurator& configurator);
  void applyTexts(const Configurator& configurator);
  void applyLogoContainer(const LogoContainerConfigurator& config);
  void startLogoAnimation();
  void placeLogo(double offset);

  const bool showAsSheet_;
  const bool isMovable_;
  bool isAnimating_ = false;
  std::optional<Configurator> configurator_;
  QPointer<QWidget> backgroundView_;
  QPointer<WindowWithCustomControls> window_;
  // The same window as a plain object, for the event filter: a guarded
  // pointer looked at while its window is being destroyed would cast an
  // object that is no longer one.
  const QObject* filteredWindow_ = nullptr;
  QPointer<AttributedTextField> titleLabel_;
  QPointer<AttributedTextField> subtitleLabel_;
  QPointer<QPushButton> readMoreButton_;
  QPointer<ZVDraggableLogoView> logoImageView_;
  QPointer<ZVTextViewContainer> textView_;
  QPointer<ColoredView> logoContainer_;
  QPointer<QWidget> mainViewContainer_;
  QVariantAnimation* logoAnimation_ = nullptr;
  double logoOffset_ = 0;
  const MacOSVersion* systemVersion_;
  NotificationObserverScope observers_;
};
