#pragma once

#include "accessview/GrantAccessHelpViewConfig.h"

#include <QPointer>
#include <QWidget>

#include "accessview/GAHelpLayoutViewController.h"
#include "accessview/GAImageView.h"
#include "accessview/GAMagnifiedContainer.h"
#include "accessview/GASectionsTable.h"
#include "accessview/GASelectedTabView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"

// The grant-access illustration: a drawn miniature of the privacy settings
// (tabs with "Privacy" selected, the sections list with "Full Disk Access"
// selected, the apps panel and the lock) with, by its config, the three
// numbered magnified steps over it, the application's row with a check mark
// when access is granted, or nothing more. With the scale on, the picture is
// drawn at 79 % of its size, shrunk towards its lower left corner. The view
// is the controller; it is built and configured once.
class GrantAccessHelpViewController : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 370;
  static constexpr int kHeight = 325;
  static constexpr double kScale = 0.79;

  explicit GrantAccessHelpViewController(QWidget* parent = nullptr);
  ~GrantAccessHelpViewController() override;

  ColoredView* bgLightView() const { return bgLightView_; }
  ColoredView* bgDarkView() const { return bgDarkView_; }
  QWidget* leftContainerView() const { return leftContainerView_; }
  ColoredView* rightContainerView() const { return rightContainerView_; }
  // The tab titles' row; its layout holds them in order.
  QWidget* tabsStackView() const { return tabsStackView_; }
  GASelectedTabView* tabsBGView() const { return tabsBGView_; }
  AttributedTextField* sectionDescriptionLabel() const { return sectionDescriptionLabel_; }
  AttributedTextField* lockDescriptionLabel() const { return lockDescriptionLabel_; }
  GAImageView* rightPanelListBgImageView() const { return rightPanelListBgImageView_; }
  GAImageView* lockImageView() const { return lockImageView_; }
  GAHelpLayoutViewController* helpLayoutViewController() const { return helpLayoutViewController_; }
  GASectionsTable* sectionsTable() const { return sectionsTable_; }
  GAMagnifiedContainer* firstHelp() const { return firstHelp_; }
  GAMagnifiedContainer* secondHelp() const { return secondHelp_; }
  GAMagnifiedContainer* thirdHelp() const { return thirdHelp_; }

  const GrantAccessHelpViewConfig& config() const { return config_; }
  void setConfig(const GrantAccessHelpViewConfig& config) { config_ = config; }
  // The scale the picture is drawn at: 1, or kScale after a config with the
  // scale on.
  double sublayerScale() const { return sublayerScale_; }
  // The lowest the first badge's top may lie (0: the picture's top), once
  // the first circle is shown.
  bool hasFirstStepTopContentToTopConstraint() const { return firstStepTopContentToTopConstraint_; }

  virtual void updateLockDescription();
  // Builds the circles of the config's type and applies its scale; once,
  // after the config is set.
  virtual void applyConfig();
  virtual void showSteps();
  // Depth-first: whether `view` lies anywhere among `container`'s
  // descendants.
  virtual bool view(const QWidget& container, const QWidget& view) const;
  virtual void showGranted();
  virtual void setupRightPanel();
  // Sets the tab titles by position: "General", "File Vault", "Firewall",
  // "Privacy", then empty titles.
  virtual void updateTabTitles();
  // After the views are placed: the last tab is the highlighted one.
  void viewDidLayout();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildMiniature();
  void placeHelpLayout();
  void layoutTabs();
  void keepFirstBadgeInside();

  // Holds the picture; painted scaled by this view when a scale is set.
  QWidget* canvas_ = nullptr;
  QPointer<ColoredView> bgLightView_;
  QPointer<ColoredView> bgDarkView_;
  QPointer<QWidget> leftContainerView_;
  QPointer<ColoredView> rightContainerView_;
  QPointer<QWidget> tabsStackView_;
  QPointer<GASelectedTabView> tabsBGView_;
  QPointer<AttributedTextField> sectionDescriptionLabel_;
  QPointer<AttributedTextField> lockDescriptionLabel_;
  QPointer<GAImageView> rightPanelListBgImageView_;
  QPointer<GAImageView> lockImageView_;
  QPointer<GAHelpLayoutViewController> helpLayoutViewController_;
  QPointer<GASectionsTable> sectionsTable_;
  QPointer<GAMagnifiedContainer> firstHelp_;
  QPointer<GAMagnifiedContainer> secondHelp_;
  QPointer<GAMagnifiedContainer> thirdHelp_;
  GrantAccessHelpViewConfig config_;
  double sublayerScale_ = 1;
  bool firstStepTopContentToTopConstraint_ = false;
};
