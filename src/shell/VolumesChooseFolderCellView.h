#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "shell/VolumeItemCellViewListener.h"
#include "uikit/AttributedTextField.h"

// The sidebar's "Choose Folder..." entry. A press shows the pressed icon for
// a moment, then asks the listener to open the folder chooser; presses during
// that moment are ignored.
class VolumesChooseFolderCellView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPressedMs = 100;

  explicit VolumesChooseFolderCellView(QWidget* parent = nullptr);

  void awakeFromNib();
  void setListener(std::weak_ptr<VolumesChooseFolderCellViewListener> listener) { listener_ = std::move(listener); }
  QLabel* iconImgView() const { return iconImgView_; }
  AttributedTextField* titleLabel() const { return titleLabel_; }
  bool isProcessing() const { return isProcessing_; }
  const QString& iconName() const { return iconName_; }
  void pressed();
  // The pressed look's length, the design's 0.1 s by default.
  void setPressedDelayMs(int ms) { pressedDelayMs_ = ms; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void showIcon(const QString& name);

  std::weak_ptr<VolumesChooseFolderCellViewListener> listener_;
  QLabel* iconImgView_;
  AttributedTextField* titleLabel_;
  bool isProcessing_ = false;
  QString iconName_;
  int pressedDelayMs_ = kPressedMs;
};
