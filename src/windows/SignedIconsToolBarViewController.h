#pragma once

#include "windows/SignedIconsToolBarItem.h"

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class SignedIconsToolBarDelegate;
class SignedIconsToolBarItemStateConfigurator;

enum class SignedIconsToolBarDistribution { center = 0, fill = 1 };

// A row of icon-and-title tabs inside a bordered frame. It keeps which tab
// is selected and tells its delegate when that changes; each tab's look
// comes from the configurator. The view is made on the first call of view().
class SignedIconsToolBarViewController : public QObject {
  Q_OBJECT

 public:
  explicit SignedIconsToolBarViewController(QObject* parent = nullptr);
  ~SignedIconsToolBarViewController() override;

  // Loads the view on first use.
  QWidget* view();
  bool isViewLoaded() const;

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

 private:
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
  QPointer<QWidget> view_;
};
