#pragma once

#include "windows/SignedIconsToolBarItem.h"
#include "windows/SignedIconsToolBarItemViewControllerDelegate.h"

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class BorderedView;
class QHBoxLayout;
class QSpacerItem;
class SignedIconsToolBarDelegate;
class SignedIconsToolBarItemStateConfigurator;
class SignedIconsToolBarItemViewController;

enum class SignedIconsToolBarDistribution {
  center = 0,
  fill = 1
};

// A row of icon-and-title tabs inside a bordered frame. It keeps which tab
// is selected and tells its delegate when that changes; each tab's look
// comes from the configurator. The view is made on the first call of view().
//
// The row sits in the frame with the left inset as its margin on both sides:
// centred between those margins (`center`) or pinned to the left one
// (`fill`). In centre mode, once the row is squeezed against both margins and
// is narrower than its titles need, the tabs share its width in proportion to
// what each needs, from then on.
class SignedIconsToolBarViewController : public QObject, public SignedIconsToolBarItemViewControllerDelegate {
  Q_OBJECT

 public:
  explicit SignedIconsToolBarViewController(QObject* parent = nullptr);
  ~SignedIconsToolBarViewController() override;

  // Loads the view on first use.
  QWidget* view();
  bool isViewLoaded() const;

  // The tabs, in list order; empty until the view is loaded.
  const std::vector<std::shared_ptr<SignedIconsToolBarItemViewController>>& controllers() const {
    return controllers_;
  }
  // The row of tab views and its layout (null before the view is loaded).
  QWidget* stackView() const { return stackView_; }
  QHBoxLayout* stackLayout() const { return stackLayout_; }
  // Whether the tabs share the row in proportion to the widths they need.
  bool isFillProportionally() const { return fillProportionally_; }

  // Builds a tab for each item (only once the view is loaded).
  virtual void reloadItems();
  // Gives the row its margins from the left, top and bottom insets.
  virtual void applyItemsInsets();
  // The fitting pass, run after each layout of the frame or the row.
  virtual void viewDidLayout();

  void itemDidRequestSelection(SignedIconsToolBarItemViewController& item) override;

  SignedIconsToolBarDelegate* delegate() const { return delegate_; }
  void setDelegate(SignedIconsToolBarDelegate* delegate) { delegate_ = delegate; }

  std::optional<int> selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(std::optional<int> index);

  const std::vector<SignedIconsToolBarItem>& items() const { return items_; }
  void setItems(std::vector<SignedIconsToolBarItem> items);

  std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> itemConfigurator() const { return itemConfigurator_; }
  void setItemConfigurator(std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator);

  double minItemWidth() const { return minItemWidth_; }
  void setMinItemWidth(double width);
  double spacing() const { return spacing_; }
  void setSpacing(double spacing);
  QMarginsF itemsInsets() const { return itemsInsets_; }
  void setItemsInsets(QMarginsF insets);
  SignedIconsToolBarDistribution distribution() const { return distribution_; }
  void setDistribution(SignedIconsToolBarDistribution distribution);
  QColor fillColor() const { return fillColor_; }
  void setFillColor(QColor color);
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(QColor color);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual void viewDidLoad();

 private:
  void loadView();
  void applyDistribution();
  void applyFrame();
  void updateSelectedLook();
  // Stretch factors proportional to the widths the tabs need.
  void applyProportionalShares();
  int neededWidth(SignedIconsToolBarItemViewController& tab) const;

  SignedIconsToolBarDelegate* delegate_ = nullptr;
  std::optional<int> selectedIndex_;
  std::vector<SignedIconsToolBarItem> items_;
  std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> itemConfigurator_;
  double minItemWidth_ = 112;
  double spacing_ = 10;
  QMarginsF itemsInsets_{10, 10, 10, 10};
  SignedIconsToolBarDistribution distribution_ = SignedIconsToolBarDistribution::center;
  QColor fillColor_ = Qt::transparent;
  QColor borderColor_ = Qt::darkGray;
  double borderWidth_ = 1;
  double cornerRadius_ = 5;
  QPointer<BorderedView> view_;
  std::vector<std::shared_ptr<SignedIconsToolBarItemViewController>> controllers_;
  QHBoxLayout* frameLayout_ = nullptr;
  // Holds the row at the left margin while active (zero wide); stretches to
  // centre the row while not.
  QSpacerItem* leadingConstraint_ = nullptr;
  QWidget* stackView_ = nullptr;
  QHBoxLayout* stackLayout_ = nullptr;
  bool fillProportionally_ = false;
};
