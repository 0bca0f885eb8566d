#pragma once

#include <QWidget>
#include <memory>

class AttributedTextField;
class ColoredView;
class QLabel;
class StyledLineLabel;
class TopLevelItem;

// The badge above the right pane's lists: the shown entry's icon and its
// name on one line, cut short with "…" where it does not fit (whole in its
// tool tip), and a size plate ("… available of …" for a scanned volume,
// "Size: …" otherwise, "Size: unknown" for a folder the scan could not
// open). Keeps no state of its own.
class VolumeGeneralInfoView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kIconSize = 24;
  static constexpr double kPlateRadius = 12;

  explicit VolumeGeneralInfoView(QWidget* parent = nullptr);
  ~VolumeGeneralInfoView() override;

  void updateInfo(const std::shared_ptr<TopLevelItem>& entry);

  // The plain size text an entry gets, before styling.
  static QString sizeText(const TopLevelItem& entry);

  QLabel* itemIconImgView() const { return itemIconImgView_; }
  StyledLineLabel* itemNameLabel() const { return itemNameLabel_; }
  ColoredView* sizeContainer() const { return sizeContainer_; }
  AttributedTextField* sizeLabel() const { return sizeLabel_; }

 private:
  QLabel* itemIconImgView_ = nullptr;
  StyledLineLabel* itemNameLabel_ = nullptr;
  ColoredView* sizeContainer_ = nullptr;
  AttributedTextField* sizeLabel_ = nullptr;
};
