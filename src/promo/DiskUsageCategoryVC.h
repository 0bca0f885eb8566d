#pragma once

#include "appstyle/StyledLineLabel.h"
#include "promo/DiskUsageCategoryInfo.h"
#include "promo/DiskUsageCategoryView.h"
#include "promo/DiskUsageCategoryViewDelegate.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/ClickableHoverableTextfield.h"
#include "uikit/ColoredView.h"
#include "uikit/HoverCustomButton.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class DiskUsageCategoryDelegate;

// One category tile of the disk-usage panel: a round dot in the category's
// colour, the category's name, the size found for it and a disclosure
// button. Clicking the tile or the button asks the panel to show the
// category's page; clicking the size asks it to measure the category again,
// and the tile waits ("...") until a new size arrives. Every look comes
// from the style configurator; the colour is read from the category table
// at each refresh.
//
// The view is built with the tile and belongs to the tile until the panel
// places it in a container, which then owns it. The tile may go first:
// its view then stops reporting to it.
class DiskUsageCategoryVC : public QObject, public DiskUsageCategoryViewDelegate {
  Q_OBJECT

 public:
  using Style = std::shared_ptr<const AttributedStringGenerator>;

  // The whole look of a tile; the panel gives all four tiles the same.
  struct UIConfigurator {
    std::optional<DiskUsageCategoryView::UIConfigurator> normalStateConf;
    std::optional<DiskUsageCategoryView::UIConfigurator> hoverStateConf;
    std::optional<DiskUsageCategoryView::UIConfigurator> clickStateConf;
    double cornerRadius = 0;
    // Read at each refresh of the name; none shows the plain name.
    Style nameLabelStyle;
    Style sizeLabelMainStyle;
    Style sizeLabelHoverStyle;
    HoverCustomButton::ImagesSet disclosureButtonImgSet;
  };

  explicit DiskUsageCategoryVC(QObject* parent = nullptr);
  ~DiskUsageCategoryVC() override;
  DiskUsageCategoryVC(const DiskUsageCategoryVC&) = delete;
  DiskUsageCategoryVC& operator=(const DiskUsageCategoryVC&) = delete;

  // Null once a container that owns the view has deleted it.
  DiskUsageCategoryView* view() const { return view_.data(); }
  ClickableHoverableTextfield* sizeLabel() const { return sizeLabel_.data(); }
  StyledLineLabel* categoryNameLabel() const { return categoryNameLabel_.data(); }
  HoverCustomButton* disclosureButton() const { return disclosureButton_.data(); }
  ColoredView* coloredMarker() const { return coloredMarker_.data(); }

  // Shared with the panel, which may change its size and then call
  // updateSizeLabel() itself. Setting it refreshes the tile.
  const std::shared_ptr<DiskUsageCategoryInfo>& item() const { return item_; }
  void setItem(std::shared_ptr<DiskUsageCategoryInfo> item);
  // Held, not owned: the panel that creates the tiles outlives them (an
  // interface cannot be watched by a QPointer). None sends nothing.
  DiskUsageCategoryDelegate* delegate() const { return delegate_; }
  void setDelegate(DiskUsageCategoryDelegate* delegate) { delegate_ = delegate; }
  // Setting it applies it at once; none changes nothing.
  const std::optional<UIConfigurator>& styleConfigurator() const { return styleConfigurator_; }
  void setStyleConfigurator(std::optional<UIConfigurator> configurator);

  // The size becomes absent (the tile waits), then the tile refreshes.
  virtual void resetSize();
  // The size becomes `size` bytes, then the tile refreshes.
  virtual void updateSizeWithNewSize(qint64 size);
  // The formatted size, or "..." and no reaction to the pointer while there
  // is none. Without a size style the text stays as it was.
  virtual void updateSizeLabel();
  // The category's name, styled when a configurator is set.
  virtual void updateCategoryNameLabel();
  // The size label's click: wait for a new size and ask the panel for it.
  virtual void sizeLabelPressed();
  // The size label's hover style while it is hovered, else its main style.
  virtual Style currentSizeLabelStyle() const;
  // Asks the panel to show the category's page.
  virtual void showDetailedView();
  virtual void applyStyleConfigurator();
  void disclosureButtonPressed();

  void categoryViewPressed() override;

 private:
  void buildView();
  void awakeFromNib();
  void refresh();
  void updateMarkerColor();
  std::optional<qint64> categoryRawValue() const;

  QPointer<DiskUsageCategoryView> view_;
  // The view's parts, gone with it.
  QPointer<ClickableHoverableTextfield> sizeLabel_;
  QPointer<StyledLineLabel> categoryNameLabel_;
  QPointer<HoverCustomButton> disclosureButton_;
  QPointer<ColoredView> coloredMarker_;
  std::shared_ptr<DiskUsageCategoryInfo> item_;
  DiskUsageCategoryDelegate* delegate_ = nullptr;
  std::optional<UIConfigurator> styleConfigurator_;
};
