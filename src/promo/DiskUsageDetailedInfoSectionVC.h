#pragma once

#include "promo/DiskUsageDetailedInfoSectionItem.h"
#include "uikit/ColoredView.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class AttributedStringGenerator;
class StyledLineLabel;

// One row of a disk-usage detail page: a rounded strip with the row's name
// at the left and its figure at the right. The page makes the controller,
// places its view and lets the controller go; the view, already filled,
// stays where it was placed.
class DiskUsageDetailedInfoSectionVC : public QObject {
  Q_OBJECT

 public:
  // The look of a row.
  struct UIConfigurator {
    std::shared_ptr<AttributedStringGenerator> infoTypeLabelStyle;
    std::shared_ptr<AttributedStringGenerator> infoValueLabelStyle;
    std::optional<QColor> backgroundColor;
    double cornerRadius = 0;
  };

  static constexpr int kSectionRowHeight = 24;

  explicit DiskUsageDetailedInfoSectionVC(DiskUsageDetailedInfoSectionItem item, QObject* parent = nullptr);
  ~DiskUsageDetailedInfoSectionVC() override;

  ColoredView* view() const { return view_; }
  StyledLineLabel* infoTypeLabel() const { return infoTypeLabel_; }
  StyledLineLabel* infoValueLabel() const { return infoValueLabel_; }
  const DiskUsageDetailedInfoSectionItem& item() const { return item_; }

  // A look restyles the row; none changes nothing.
  const std::optional<UIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  void setStyleConfigurator(std::optional<UIConfigurator> configurator);

  // With a look, the labels show the item's name and figure in its styles;
  // without one they keep their texts.
  virtual void updateLabels();

 private:
  void loadView();

  DiskUsageDetailedInfoSectionItem item_;
  std::optional<UIConfigurator> styleConfigurator_;
  QPointer<ColoredView> view_;
  StyledLineLabel* infoTypeLabel_ = nullptr;
  StyledLineLabel* infoValueLabel_ = nullptr;
};
