#pragma once

#include "promo/DiskUsageCategoryType.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPointer>
#include <optional>

class DiskUsageDetailedInfoCategorySource;

// One category switcher of the disk-usage detail area: a 74 × 40 picture
// button that shows its selected picture while its category is shown and its
// normal one otherwise. A click makes its source show its category.
class AppIconButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kAppIconButtonWidth = 74;
  static constexpr int kAppIconButtonHeight = 40;

  explicit AppIconButton(QWidget* parent = nullptr);

  const std::optional<DiskUsageCategoryType>& appCategory() const { return appCategory_; }
  void setAppCategory(std::optional<DiskUsageCategoryType> category) { appCategory_ = category; }

  // Held weakly: none once the source is gone.
  DiskUsageDetailedInfoCategorySource* currentCategorySource() const;
  void setCurrentCategorySource(DiskUsageDetailedInfoCategorySource* source);

  // Setting either picture or the selection shows the matching picture.
  const QIcon& selectImage() const { return selectImage_; }
  void setSelectImage(const QIcon& image);
  const QIcon& stateImage() const { return stateImage_; }
  void setStateImage(const QIcon& image);
  bool isSelected() const { return isSelected_; }
  void setSelected(bool selected);

  // What is drawn: the picture, and the one drawn while pressed.
  const QIcon& image() const { return image_; }
  const QIcon& alternateImage() const { return alternateImage_; }

  // Fixed size, no title, and the picture of the selection state.
  virtual void setupAppearance();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showStateImage();
  void pressedAction();

  std::optional<DiskUsageCategoryType> appCategory_;
  DiskUsageDetailedInfoCategorySource* currentCategorySource_ = nullptr;
  // Watches a source that is a QObject, so that a destroyed one reads as gone.
  QPointer<QObject> sourceObject_;
  bool sourceIsObject_ = false;
  QIcon selectImage_;
  QIcon stateImage_;
  bool isSelected_ = false;
  QIcon image_;
  QIcon alternateImage_;
};
