#pragma once

#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "appstyle/QMProgressIndicator.h"
#include "appstyle/StyledLineLabel.h"
#include "shell/VolumeItemCellViewListener.h"

class TopLevelItem;

// A sidebar row for a root (volume or folder): icon, spinner, name, a
// caption for a volume that does not answer and an action button that
// starts, stops or rescans. The row follows the root's scanning state, hover
// and selection.
class VolumeItemCellView : public QWidget {
  Q_OBJECT

 public:
  explicit VolumeItemCellView(QWidget* parent = nullptr);

  QLabel* iconImgView() const { return iconImgView_; }
  StyledLineLabel* nameLabel() const { return nameLabel_; }
  StyledLineLabel* stateLabel() const { return stateLabel_; }
  QMProgressIndicator* spinner() const { return spinner_; }
  QToolButton* actionBtn() const { return actionBtn_; }
  std::shared_ptr<TopLevelItem> item() const { return item_.lock(); }
  void setListener(std::weak_ptr<VolumeItemCellViewListener> listener) { listener_ = std::move(listener); }

  void configureWith(const std::shared_ptr<TopLevelItem>& item);
  void updateAppearance();
  bool isHovered() const { return isHovered_; }
  void setIsHovered(bool hovered);
  bool isSelected() const { return isSelected_; }
  void setIsSelected(bool selected);
  void performAction();

  // The name of the action button's image now ("" when hidden).
  const QString& actionImageName() const { return actionImageName_; }
  // The name of the mark on the icon now ("" when none).
  const QString& markName() const { return markName_; }

  // The icon with the mark drawn at its own size in the bottom-right corner,
  // 2 units above the bottom edge.
  static QIcon markedIcon(const QIcon& icon, const QString& markName);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString buttonToolTip(const QString& tip) const;

  QLabel* iconImgView_;
  StyledLineLabel* nameLabel_;
  StyledLineLabel* stateLabel_;
  QMProgressIndicator* spinner_;
  QToolButton* actionBtn_;
  std::weak_ptr<TopLevelItem> item_;
  std::weak_ptr<VolumeItemCellViewListener> listener_;
  bool isSelected_ = false;
  bool isHovered_ = false;
  QString actionImageName_;
  QString markName_;
};
