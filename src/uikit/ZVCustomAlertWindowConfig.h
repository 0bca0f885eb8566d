#pragma once

#include "uikit/AlertWindowLinkButtonConfig.h"
#include "uikit/AlertWindowSuppressionButtonConfig.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/ZVCustomAlertButtonConfig.h"

#include <QIcon>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The look of every alert window: text styles, the main and the other
// response buttons, the background, the preparation of the window, and the
// checkbox and link button. A plain value; copies share the text styles and
// style changes, which nobody changes.
class ZVCustomAlertWindowConfig {
 public:
  using TextStyle = std::shared_ptr<const AttributedStringGenerator>;
  // Makes a new background view for one alert window; the window owns it.
  using BackgroundViewCreater = std::function<QWidget*()>;
  using BackgroundConfigBlock = std::function<void(QWidget& window)>;

  ZVCustomAlertWindowConfig(QIcon iconImage, TextStyle messageTextStyle, TextStyle informativeTextStyle,
                            ZVCustomAlertButtonConfig mainButtonStyle, ZVCustomAlertButtonConfig standartButtonStyle,
                            BackgroundViewCreater backgroundViewCreater, BackgroundConfigBlock backgroundConfigBlock,
                            std::optional<AlertWindowSuppressionButtonConfig> suppressionButtonConfig,
                            std::optional<AlertWindowLinkButtonConfig> linkButtonConfig);

  // The look of a window that was given none: every text converts to an
  // empty one, buttons keep their own style and show no images, there is no
  // background, checkbox or link look, and the application icon shows.
  static ZVCustomAlertWindowConfig empty();

  // A null icon means the application icon.
  const QIcon& iconImage() const { return iconImage_; }
  const TextStyle& messageTextStyle() const { return messageTextStyle_; }
  const TextStyle& informativeTextStyle() const { return informativeTextStyle_; }
  const ZVCustomAlertButtonConfig& mainButtonStyle() const { return mainButtonStyle_; }
  const ZVCustomAlertButtonConfig& standartButtonStyle() const { return standartButtonStyle_; }
  const BackgroundViewCreater& backgroundViewCreater() const { return backgroundViewCreater_; }
  const BackgroundConfigBlock& backgroundConfigBlock() const { return backgroundConfigBlock_; }
  void setBackgroundConfigBlock(BackgroundConfigBlock block) { backgroundConfigBlock_ = std::move(block); }
  const std::optional<AlertWindowSuppressionButtonConfig>& suppressionButtonConfig() const {
    return suppressionButtonConfig_;
  }
  const std::optional<AlertWindowLinkButtonConfig>& linkButtonConfig() const { return linkButtonConfig_; }

 private:
  QIcon iconImage_;
  TextStyle messageTextStyle_;
  TextStyle informativeTextStyle_;
  ZVCustomAlertButtonConfig mainButtonStyle_;
  ZVCustomAlertButtonConfig standartButtonStyle_;
  BackgroundViewCreater backgroundViewCreater_;
  BackgroundConfigBlock backgroundConfigBlock_;
  std::optional<AlertWindowSuppressionButtonConfig> suppressionButtonConfig_;
  std::optional<AlertWindowLinkButtonConfig> linkButtonConfig_;
};
