#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "mounts/FolderFileSystem.h"
#include "promo/AdState.h"
#include "promo/DiskUsageAppsLauncher.h"
#include "promo/DiskUsageCategoryDelegate.h"
#include "promo/DiskUsageCategoryVC.h"
#include "promo/DiskUsageDetailedInfoNavigationVC.h"
#include "promo/DiskUsageDetailedViewDelegate.h"
#include "promo/DiskUsageDiagramViewController.h"
#include "promo/DiskUsageSectionStateHandler.h"
#include "promo/FilesInfoFinder.h"
#include "promo/SearchManagerDelegate.h"
#include "promo/ZVCustomSpinner.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

class StyledLineLabel;
class CustomSectionView;
class LayoutConstraint;
class ZVCustomDisclosureButton;

// The disk-usage panel: a rounded box titled "Disk Usage" with how full the
// start-up volume is, one action button ("Analyze Disk", "Scanning...",
// "Manage my Mac") and, in a lower part that expands and collapses, a usage
// bar and four category tiles. A tile or a bar segment opens the category's
// detail page, which slides in over the box.
//
// It searches nothing itself: its owner gives it a search manager that
// reports one record per category, a launcher for the maker's products and
// a store for the expanded flag, and styles it through
// setStyleConfigurator(): the first styling enters the first state, later
// ones change the looks only. Everything runs on the main thread.
//
// The owner may destroy the panel's view before the panel: from then on the
// panel's animations are gone and every operation that would show something
// does nothing.
class DiskUsageSectionVC : public FilesInfoFinder,
                           public DiskUsageCategoryDelegate,
                           public DiskUsageDetailedViewDelegate {
  Q_OBJECT

 public:
  using TextStyle = std::shared_ptr<const AttributedStringGenerator>;
  using DiagramUIConfigurator = DiskUsageDiagramViewController::DiagramUIConfigurator;

  struct UIConfigurator {
    TextStyle volumeLabelStyle;
    // Fill and border of the box; none is the clear colour.
    std::optional<QColor> backgroundColor;
    double cornerRadius = 0;
    double borderWidth = 0;
    std::optional<QColor> borderColor;
    // Shown while scanning; the panel takes it over.
    QPointer<ZVCustomSpinner> spinner;
    // The percentage and its "-" placeholder.
    TextStyle hddUsedLabelStyle;
    CustomButtonStyleModifierRef actionBtnStyle;
    HoverCustomButton::ImagesSet actionBtnImageSet;
    QIcon disclosureBtnCollapsedImage;
    QIcon disclosureBtnActiveCollapsedImg;
    QIcon disclosureBtnExpandedImge;
    QIcon disclosureBtnActiveExpandedImg;
    DiagramUIConfigurator diskUsageDiagramUIConfigurator;
    DiskUsageCategoryVC::UIConfigurator diskUsageCategoryVCUIConfigurator;
    DiskUsageDetailedInfoNavigationVC::UIConfigurator diskUsageDetailedInfoNavigationUIConfigurator;
  };

  // The lower part's height, expanded and collapsed.
  static constexpr int kExpandedPartHeight = 137;
  static constexpr int kCollapsedPartHeight = 0;
  // Design durations, in seconds, before DiskUsageAnimationTiming scales them.
  static constexpr double kExpandSeconds = 0.3;
  static constexpr double kFirstPageExpandSeconds = 0.15;
  static constexpr double kPageSlideSeconds = 1.0;
  static constexpr double kDisclosureTurnSeconds = 0.2;

  // Builds the panel's views and wakes it: the tiles, the bar and the detail
  // area exist, and the lower part shows the handler's flag (expanded
  // without a handler). Nothing is styled or searched yet.
  DiskUsageSectionVC(std::shared_ptr<DiskUsageSectionStateHandler> sectionExpandedStateHandler,
                     std::shared_ptr<SearchManagerDelegate> searchManagerDelegate,
                     std::shared_ptr<DiskUsageAppsLauncher> diskUsageAppsLauncher, bool loadFromStart);
  ~DiskUsageSectionVC() override;

  // The panel's view, for the owner to place; destroyed with the panel
  // unless the owner destroyed it first.
  QWidget* view() const { return view_; }

  // Outlets; null once the view is gone.
  QWidget* expandablePart() const { return outlet(expandablePart_); }
  int expandablePartHeight() const;
  CustomSectionView* overallView() const { return outlet(overallView_); }
  HoverCustomButton* overallDetailsButton() const { return outlet(overallDetailsButton_); }
  StyledLineLabel* volumeLabel() const { return outlet(volumeLabel_); }
  StyledLineLabel* hddUsagePercentageLabel() const { return outlet(hddUsagePercentageLabel_); }
  QWidget* scanningSizeProgressIndicatorContainer() const { return outlet(scanningSizeProgressIndicatorContainer_); }
  ZVCustomDisclosureButton* disclosureDiskUsageSectionBtn() const { return outlet(disclosureDiskUsageSectionBtn_); }
  QWidget* diskUsageDiagramContainer() const { return outlet(diskUsageDiagramContainer_); }
  QWidget* categoriesContainer() const { return outlet(categoriesContainer_); }
  QWidget* categoryContainer(DiskUsageCategoryType category) const;

  bool loaded() const { return loaded_; }
  AdState state() const { return state_; }
  bool isAnimating() const { return isAnimating_; }
  bool isScanning() const { return isScanning_; }
  bool isSectionExpanded() const { return isSectionExpanded_; }
  bool loadFromStart() const { return loadFromStart_; }
  DiskUsageDiagramViewController* diagramVC() const { return diagramVC_; }
  DiskUsageDetailedInfoNavigationVC* diskUsageDetailedInfoNavigationVC() const {
    return diskUsageDetailedInfoNavigationVC_;
  }
  const std::map<DiskUsageCategoryType, DiskUsageCategoryVC*>& categoriesVCsDict() const { return categoriesVCsDict_; }
  const std::map<DiskUsageCategoryType, std::shared_ptr<DiskUsageFileInfoProtocol>>& filesInfo() const {
    return filesInfo_;
  }

  const std::shared_ptr<DiskUsageAppsLauncher>& diskUsageAppsLauncher() const { return diskUsageAppsLauncher_; }
  void setDiskUsageAppsLauncher(std::shared_ptr<DiskUsageAppsLauncher> launcher);
  const std::shared_ptr<SearchManagerDelegate>& searchManagerDelegate() const { return searchManagerDelegate_; }
  void setSearchManagerDelegate(std::shared_ptr<SearchManagerDelegate> searchManager);
  const std::shared_ptr<DiskUsageSectionStateHandler>& sectionExpandedStateHandler() const {
    return sectionExpandedStateHandler_;
  }
  void setSectionExpandedStateHandler(std::shared_ptr<DiskUsageSectionStateHandler> handler);

  // The spinner installed in its holder.
  QWidget* progressIndicator() const;
  void setProgressIndicator(ZVCustomSpinner* spinner);

  const std::optional<UIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  // Applies the whole look. The first styling then enters the first state
  // (loading when created to load from the start, else idle); a later one
  // keeps the state and shows its texts and spinner in the new look.
  void setStyleConfigurator(std::optional<UIConfigurator> configurator);

  // Where the percentage of "/" is read from; statvfs of "/" at first.
  void setStartupVolumeReader(std::function<std::optional<FolderFileSystem>()> reader);

  void updateHddUsagePercentage();
  void configureInitialState();
  void loadSection();
  // Measures every category again; the bar keeps its sizes until new
  // reports arrive.
  void rescan();
  void setScanning(bool scanning);
  void createCategoryTiles();
  void clearFilesInfo();
  void expandSection();
  void collapseSection();
  void restoreSectionExpandedState();
  void updateCategoriesInfo();
  void applyStyleConfigurator();

  // The action button: the first press starts the analysis, later ones open
  // the junk-files product.
  void detailsButtonPressed();
  void disclosureDiskUsageSectionBtnPressed();

  // FilesInfoFinder.
  void onSpotlightManagerFoundFilesInfo(std::shared_ptr<DiskUsageFileInfoProtocol> info) override;
  // DiskUsageCategoryDelegate (categories as raw values; others are ignored).
  void rescanCategory(qint64 category) override;
  void showView(qint64 category) override;
  // DiskUsageDetailedViewDelegate.
  void launchApp(qint64 category) override;
  bool ifAppExistForType(qint64 category) override;
  std::shared_ptr<DiskUsageFileInfoProtocol> getInfoForCategory(qint64 category) override;
  void saveLastState(qint64 category) override;
  void returnToOverallSection() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadView();
  void onViewDestroyed();
  void stopAnimations();
  void showCurrentStateInNewLook();
  QWidget* buildHeader();
  QWidget* buildExpandablePart();
  void awakeFromNib();
  void setExpandablePartHeight(int height);
  int overallViewHeight() const;
  void updatePanelHeight();
  void animateExpandablePartHeight(double seconds, int height, std::function<void()> completion);
  void placeOverallView();
  void openDetailedView(DiskUsageCategoryType category);
  void slideToDetailedView(DiskUsageCategoryType category);
  void attachNavigationView();
  void detachNavigationView();
  void setInnerDisclosureButtonEnabled(bool enabled);
  void setActionButtonTitle(const QString& title);
  AttributedString hddUsedText(const QString& text) const;
  QWidget* navigationView() const;
  template <class View>
  View* outlet(View* view) const {
    return view_ ? view : nullptr;
  }

  QPointer<QWidget> view_;
  CustomSectionView* overallView_ = nullptr;
  QWidget* expandablePart_ = nullptr;
  HoverCustomButton* overallDetailsButton_ = nullptr;
  StyledLineLabel* volumeLabel_ = nullptr;
  StyledLineLabel* hddUsagePercentageLabel_ = nullptr;
  QWidget* scanningSizeProgressIndicatorContainer_ = nullptr;
  ZVCustomDisclosureButton* disclosureDiskUsageSectionBtn_ = nullptr;
  QWidget* diskUsageDiagramContainer_ = nullptr;
  QWidget* categoriesContainer_ = nullptr;
  std::map<DiskUsageCategoryType, QWidget*> categoryContainers_;

  bool loaded_ = false;
  AdState state_ = AdState::overall;
  bool isAnimating_ = false;
  bool isScanning_ = false;
  bool isSectionExpanded_ = false;
  // Set once a styling has entered the first state.
  bool initialStateEntered_ = false;
  // From the start of a page opening (its expansion included) to the end of
  // its slide.
  bool isOpeningPage_ = false;
  DiskUsageDiagramViewController* diagramVC_ = nullptr;
  DiskUsageDetailedInfoNavigationVC* diskUsageDetailedInfoNavigationVC_ = nullptr;
  QList<LayoutConstraint*> navigationViewConstraints_;
  std::map<DiskUsageCategoryType, DiskUsageCategoryVC*> categoriesVCsDict_;
  std::map<DiskUsageCategoryType, std::shared_ptr<DiskUsageFileInfoProtocol>> filesInfo_;
  bool loadFromStart_ = true;
  std::shared_ptr<DiskUsageAppsLauncher> diskUsageAppsLauncher_;
  std::shared_ptr<SearchManagerDelegate> searchManagerDelegate_;
  std::shared_ptr<DiskUsageSectionStateHandler> sectionExpandedStateHandler_;
  QPointer<ZVCustomSpinner> progressIndicator_;
  std::optional<UIConfigurator> styleConfigurator_;
  std::function<std::optional<FolderFileSystem>()> startupVolumeReader_;
  // Counts the lower part's height animations: only the latest moves the
  // height, while older ones still run their completions at their ends.
  int heightAnimationGeneration_ = 0;
};
