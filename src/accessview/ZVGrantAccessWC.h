#pragma once

#include "accessview/DraggableLogoViewListener.h"
#include "accessview/FullDiskAccessWindowPresenter.h"
#include "accessview/ZVGrantAccessVC.h"
#include "runtime/NotificationCenter.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/WindowWithCustomControls.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class AttributedStringGenerator;

// A frameless window that hosts the grant-access panel under its own title,
// background and rounded corners. It ends itself when the application
// becomes active again with full disk access granted, when its close button
// is pressed, and when a draggable logo whose listener it is reports access.
// How it shows is its owner's: the owner supplies `presentAction`.
class ZVGrantAccessWC : public QObject, public DraggableLogoViewListener, public FullDiskAccessWindowPresenter {
  Q_OBJECT

 public:
  struct Configurator {
    double windowCornerRadius = 0;
    QPointer<QWidget> backgroundView;
    double controlsLeading = 0;
    double controlsTop = 0;
    std::optional<QColor> bgColor;
    QString windowTitle;
    std::shared_ptr<const AttributedStringGenerator> windowTitleStyle;
  };

  // Shows `window` over `parent`, then (or when it ends) runs `completion`.
  using PresentAction = std::function<void(QWidget* parent, bool validate, QWidget* window,
                                           std::function<void()> completion)>;

  ZVGrantAccessWC();
  ~ZVGrantAccessWC() override;

  const std::optional<Configurator>& configurator() const { return configurator_; }
  void setConfigurator(std::optional<Configurator> configurator);

  // A new panel with that configurator, added over any earlier panel's view.
  void setGrantAccessConfigurator(const ZVGrantAccessVC::Configurator& configurator);
  ZVGrantAccessVC* grantAccessVC() const { return grantAccessVC_.get(); }
  void embedContentView(QWidget& view);

  const PresentAction& presentAction() const { return presentAction_; }
  void setPresentAction(PresentAction action) { presentAction_ = std::move(action); }
  // Without a presentAction nothing shows and the completion never runs.
  void presentFor(QWidget* parent, bool validate, std::function<void()> completion) override;

  void didBecomeActive();
  void dismiss();
  void draggableLogoViewDidGrantAccess() override { dismiss(); }

  WindowWithCustomControls* window() const { return window_; }
  QWidget* contentContainer() const { return contentContainer_; }
  QWidget* backgroundViewContainer() const { return backgroundViewContainer_; }
  ColoredView* windowBGColoredView() const { return windowBGColoredView_; }
  ColoredView* cornersFixer() const { return cornersFixer_; }
  AttributedTextField* title() const { return title_; }
  QWidget* backgroundView() const { return backgroundView_; }

 private:
  void loadWindow();
  void applyConfigurator(const Configurator& configurator);

  std::optional<Configurator> configurator_;
  std::unique_ptr<ZVGrantAccessVC> grantAccessVC_;
  QPointer<WindowWithCustomControls> window_;
  QPointer<QWidget> contentContainer_;
  QPointer<QWidget> backgroundViewContainer_;
  QPointer<ColoredView> windowBGColoredView_;
  QPointer<ColoredView> cornersFixer_;
  QPointer<AttributedTextField> title_;
  PresentAction presentAction_;
  QPointer<QWidget> backgroundView_;
  NotificationObserverScope observers_;
};
