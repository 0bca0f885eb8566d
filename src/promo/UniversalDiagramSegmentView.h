#pragma once

#include "promo/DiagramSegmentUIConfigurator.h"
#include "promo/EnumWithCategoryDescription.h"
#include "promo/UniversalDiagramSegmentViewBase.h"

#include <functional>
#include <optional>

// A usage-bar segment for one case of `Category`: coloured in the case's
// colour, named by its name in the popover, and handing the case to
// `openCategory` when clicked.
template <class Category>
class UniversalDiagramSegmentView : public UniversalDiagramSegmentViewBase {
 public:
  using Traits = EnumWithCategoryDescription<Category>;
  using DiagramSegmentUIConfigurator = ::DiagramSegmentUIConfigurator<Category>;
  using OpenCategory = std::function<void(Category)>;

  explicit UniversalDiagramSegmentView(QWidget* parent = nullptr) : UniversalDiagramSegmentViewBase(parent) {}

  const std::optional<Category>& categoryType() const { return categoryType_; }
  // Recolours the segment in the category's colour (none without one).
  void setCategoryType(std::optional<Category> type) {
    categoryType_ = type;
    setBackgroundColor(type ? std::optional<QColor>(Traits::categoryColor(*type)) : std::nullopt);
  }

  const OpenCategory& openCategory() const { return openCategory_; }
  void setOpenCategory(OpenCategory openCategory) { openCategory_ = std::move(openCategory); }

  const std::optional<DiagramSegmentUIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  void setStyleConfigurator(std::optional<DiagramSegmentUIConfigurator> configurator) {
    styleConfigurator_ = std::move(configurator);
    applyStyle();
  }
  void applyStyle() {
    if (styleConfigurator_) applyShadow(styleConfigurator_->shadow);
  }

 protected:
  QString categoryName() const override { return categoryType_ ? Traits::categoryName(*categoryType_) : QString(); }
  void openCategoryIfSet() override {
    if (categoryType_ && openCategory_) openCategory_(*categoryType_);
  }

 private:
  std::optional<Category> categoryType_;
  OpenCategory openCategory_;
  std::optional<DiagramSegmentUIConfigurator> styleConfigurator_;
};
