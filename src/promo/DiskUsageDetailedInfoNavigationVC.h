#pragma once

#include "promo/DiskUsageCategoryType.h"
#include "promo/DiskUsageDetailedInfoCategorySource.h"
#include "promo/DiskUsageDetailedInfoVC.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <optional>

class AppIconButton;
class CustomButton;
class CustomSectionView;
class DiskUsageDetailedViewDelegate;
class LayoutConstraint;
class QParallelAnimationGroup;

// The disk-usage detail area: a rounded box with a back button, a row of
// switcher buttons (one per category) and a strip of the four detail pages
// side by side, of which one shows at a time. Showing a category slides the
// strip to its page; the first category shown after the area appears (or
// after Back) jumps there instead.
//
// The owner sets the delegate before it first asks for the view, so that
// the pages, built with the view, report to it too.
class DiskUsageDetailedInfoNavigationVC : public QObject, public DiskUsageDetailedInfoCategorySource {
  Q_OBJECT

 public:
  // The look of the detail area.
  struct UIConfigurator {
    double cornerRadius = 0;
    std::optional<QColor> backgroundColor;
    double borderWidth = 0;
    std::optional<QColor> borderColor;
    QIcon backButtonImage;
    // Each switcher button's normal and selected picture; a category without
    // an entry keeps the picture it has.
    QHash<DiskUsageCategoryType, QIcon> appIconStateImages;
    QHash<DiskUsageCategoryType, QIcon> appIconSelectImages;
    // Handed to every page.
    DiskUsageDetailedInfoVC::UIConfigurator detailedInfoVCUIConfigurator;
  };

  static constexpr int kDetailedInfoStripSpacing = 20;
  static constexpr double kSlideDurationSeconds = 0.25;

  explicit DiskUsageDetailedInfoNavigationVC(QObject* parent = nullptr);
  ~DiskUsageDetailedInfoNavigationVC() override;

  // Built, with its pages and buttons, on the first call.
  QWidget* view();
  bool isViewLoaded() const { return view_ != nullptr; }

  CustomSectionView* backgroundView() const { return backgroundView_; }
  // The strip of pages; its layout's spacing is the gap between them.
  QWidget* detailedInfoViewsStack() const { return detailedInfoViewsStack_; }
  // The strip's leading edge against the visible window onto it.
  LayoutConstraint* stackViewLeadingContraint() const { return stackViewLeadingContraint_; }
  QWidget* appsButtonsStackView() const { return appsButtonsStackView_; }
  CustomButton* backBtn() const { return backBtn_; }

  // Not owned: the panel that answers it owns the detail area.
  DiskUsageDetailedViewDelegate* delegate() const { return delegate_; }
  void setDelegate(DiskUsageDetailedViewDelegate* delegate) { delegate_ = delegate; }

  double childViewWidth() const { return childViewWidth_; }
  bool viewWasLoaded() const { return viewWasLoaded_; }

  // Setting it shows the category: from a switcher button too.
  DiskUsageCategoryType currentCategory() const override { return currentCategory_; }
  void setCurrentCategory(DiskUsageCategoryType category) override;

  const QHash<DiskUsageCategoryType, DiskUsageDetailedInfoVC*>& detailedInfoVCs() const { return detailedInfoVCs_; }
  const QHash<DiskUsageCategoryType, AppIconButton*>& appButtons() const { return appButtons_; }

  // A look restyles the box, the buttons and every page; none changes nothing.
  const std::optional<UIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  void setStyleConfigurator(std::optional<UIConfigurator> configurator);

  // The slide under way, if any.
  QParallelAnimationGroup* slideAnimation() const;

  virtual void createDetailedInfoVCs();
  virtual void createAppButtons();
  virtual void showCurrentCategory(bool animated);
  // Puts the strip at −(page width + gap) × the category's raw value.
  virtual void scrollToCurrentCategory(bool animated);
  virtual void updateAppButtons();
  virtual void applyStyleConfigurator();

  // The back button: the next category shown jumps, and the delegate
  // returns to the overview.
  void backArrowPressed();

 private:
  void loadView();
  void awakeFromNib();
  void stopSlide();
  void slideStrip(double offset);

  QPointer<QWidget> view_;
  CustomSectionView* backgroundView_ = nullptr;
  QWidget* stripWindow_ = nullptr;
  QWidget* detailedInfoViewsStack_ = nullptr;
  LayoutConstraint* stackViewLeadingContraint_ = nullptr;
  QWidget* appsButtonsStackView_ = nullptr;
  CustomButton* backBtn_ = nullptr;

  DiskUsageDetailedViewDelegate* delegate_ = nullptr;
  double childViewWidth_ = 0;
  bool viewWasLoaded_ = false;
  DiskUsageCategoryType currentCategory_ = DiskUsageCategoryType::largeAndOldFiles;
  QHash<DiskUsageCategoryType, DiskUsageDetailedInfoVC*> detailedInfoVCs_;
  QHash<DiskUsageCategoryType, AppIconButton*> appButtons_;
  std::optional<UIConfigurator> styleConfigurator_;
  QPointer<QParallelAnimationGroup> slideAnimation_;
};
