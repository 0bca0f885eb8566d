#pragma once

#include "promo/DiskUsageCategoryType.h"
#include "promo/DiskUsageDetailedInfoSectionItem.h"
#include "promo/DiskUsageDetailedInfoSectionVC.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class AttributedStringGenerator;
class ColoredView;
class DiskUsageDetailedViewDelegate;
class DiskUsageFileInfoProtocol;
class StyledLineLabel;
class QVBoxLayout;

// One disk-usage detail page: the category's dot and name, its total, the
// word "Removable", a few rows of figures and a button that opens or gets
// the product that deals with the category. Figures, whether the product is
// installed and what the button does all go through the delegate.
class DiskUsageDetailedInfoVC : public QObject {
  Q_OBJECT

 public:
  // The look of a page.
  struct UIConfigurator {
    std::shared_ptr<AttributedStringGenerator> totalSizeLabelStyle;
    std::shared_ptr<AttributedStringGenerator> categoryNameLabelStyle;
    std::shared_ptr<AttributedStringGenerator> removableFilesLabelStyle;
    std::optional<QColor> separatorColor;
    CustomButtonStyleModifierRef actionBtnStyle;
    HoverCustomButton::ImagesSet actionBtnImageSet;
    // Handed to every row.
    std::optional<DiskUsageDetailedInfoSectionVC::UIConfigurator> detailedInfoSectionUIConfigurator;
  };

  // The page's fixed size; all pages share it.
  static constexpr int kDetailedInfoPageWidth = 300;
  static constexpr int kDetailedInfoPageHeight = 190;
  // Twelve points shared out between the gaps of the rows.
  static constexpr double kRowsSpacingBudget = 12.0;

  explicit DiskUsageDetailedInfoVC(QObject* parent = nullptr);
  ~DiskUsageDetailedInfoVC() override;

  QWidget* view() const { return view_; }
  ColoredView* coloredMarker() const { return coloredMarker_; }
  StyledLineLabel* categoryNameLabel() const { return categoryNameLabel_; }
  StyledLineLabel* removableFilesLabel() const { return removableFilesLabel_; }
  StyledLineLabel* totalSizeLabel() const { return totalSizeLabel_; }
  // The column of rows; its layout's spacing is the gap between them.
  QWidget* infoStackViewContainer() const { return infoStackViewContainer_; }
  HoverCustomButton* actionButton() const { return actionButton_; }
  ColoredView* separatorView() const { return separatorView_; }

  virtual int viewWidth() const;

  // Setting the category refreshes the page.
  DiskUsageCategoryType categoryType() const { return categoryType_; }
  void setCategoryType(DiskUsageCategoryType type);
  const std::shared_ptr<DiskUsageFileInfoProtocol>& info() const { return info_; }
  void setInfo(std::shared_ptr<DiskUsageFileInfoProtocol> info) { info_ = std::move(info); }
  // Not owned: the panel that answers it owns the detail area.
  DiskUsageDetailedViewDelegate* delegate() const { return delegate_; }
  void setDelegate(DiskUsageDetailedViewDelegate* delegate) { delegate_ = delegate; }

  // Asks the delegate for the figures and shows them: dot colour, texts,
  // total, button title and rows. Rows are made again from every answer
  // that has figures, so they always agree with the total.
  virtual void updateInfo();
  virtual void updateTotalSize();
  // A row's view, filled and styled, for the column.
  virtual QWidget* makeSectionView(const QString& name, const QString& value);
  // "Open <product>" when the delegate says it is installed, else "Get <product>".
  virtual void updateActionButtonTitle();

  // A look restyles and refreshes the page; none changes nothing.
  const std::optional<UIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  void setStyleConfigurator(std::optional<UIConfigurator> configurator);
  virtual void applyStyleConfigurator();

  // The action button: the delegate opens or gets the category's product.
  void actionButtonPressed();

 private:
  void loadView();
  // The rows the figures make, by category; none without figures.
  QList<DiskUsageDetailedInfoSectionItem> sectionItems() const;
  void replaceRows(const QList<DiskUsageDetailedInfoSectionItem>& items);

  DiskUsageCategoryType categoryType_ = DiskUsageCategoryType::largeAndOldFiles;
  std::shared_ptr<DiskUsageFileInfoProtocol> info_;
  DiskUsageDetailedViewDelegate* delegate_ = nullptr;
  std::optional<UIConfigurator> styleConfigurator_;

  QPointer<QWidget> view_;
  ColoredView* coloredMarker_ = nullptr;
  StyledLineLabel* categoryNameLabel_ = nullptr;
  StyledLineLabel* removableFilesLabel_ = nullptr;
  StyledLineLabel* totalSizeLabel_ = nullptr;
  QWidget* infoStackViewContainer_ = nullptr;
  QVBoxLayout* infoStackLayout_ = nullptr;
  HoverCustomButton* actionButton_ = nullptr;
  ColoredView* separatorView_ = nullptr;
};
