#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "accessview/GAImageView.h"
#include "uikit/AttributedTextField.h"

// What the third step shows: the application's name and icon.
struct GAThirdStepConfig {
  QString title;
  QIcon iconImage;  // null when there is none
};

// The third step through the magnifier: the application's row of the apps
// list, ticked, with its icon and its name cut at the tail when too long.
// The owner sets the config after making the step and then calls
// updateContent().
class GAThirdStep : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSide = 150;
  static constexpr int kTitleFontSize = 12;
  static constexpr float kTitleKern = 0.15f;

  explicit GAThirdStep(QWidget* parent = nullptr);

  AttributedTextField* titleLabel() const { return titleLabel_; }
  GAImageView* iconImageView() const { return iconImageView_; }
  GAImageView* bgImageView() const { return bgImageView_; }
  const GAThirdStepConfig& config() const { return config_; }
  void setConfig(const GAThirdStepConfig& config) { config_ = config; }

  void updateContent();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<AttributedTextField> titleLabel_;
  QPointer<GAImageView> iconImageView_;
  QPointer<GAImageView> bgImageView_;
  GAThirdStepConfig config_;
};
