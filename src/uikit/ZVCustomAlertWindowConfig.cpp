/*
 * Stores the parts of an alert's look and builds the empty look, whose text styles turn any text
 * into nothing and whose two button styles are both the empty one.
 */
#include "uikit/ZVCustomAlertWindowConfig.h"

namespace {

// Every text becomes an empty one.
class MASGenerator : public AttributedStringGenerator {
 public:
  AttributedString convert(const QString&) const override { return {}; }
  QString escape(const QString&) const override { return QString(); }
};

}  // namespace

// The text styles must not be null, since the alert window calls convert on them untested; it does
// test the two background functions and the optional parts before using them.
ZVCustomAlertWindowConfig::ZVCustomAlertWindowConfig(
    QIcon iconImage, TextStyle messageTextStyle, TextStyle informativeTextStyle,
    ZVCustomAlertButtonConfig mainButtonStyle, ZVCustomAlertButtonConfig standartButtonStyle,
    BackgroundViewCreater backgroundViewCreater, BackgroundConfigBlock backgroundConfigBlock,
    std::optional<AlertWindowSuppressionButtonConfig> suppressionButtonConfig,
    std::optional<AlertWindowLinkButtonConfig> linkButtonConfig)
    : iconImage_(std::move(iconImage)),
      messageTextStyle_(std::move(messageTextStyle)),
      informativeTextStyle_(std::move(informativeTextStyle)),
      mainButtonStyle_(std::move(mainButtonStyle)),
      standartButtonStyle_(std::move(standartButtonStyle)),
      backgroundViewCreater_(std::move(backgroundViewCreater)),
      backgroundConfigBlock_(std::move(backgroundConfigBlock)),
      suppressionButtonConfig_(std::move(suppressionButtonConfig)),
      linkButtonConfig_(std::move(linkButtonConfig)) {}

ZVCustomAlertWindowConfig ZVCustomAlertWindowConfig::empty() {
  // Real text styles that yield nothing stand here instead of null pointers, so a window can
  // convert its texts before any look is chosen.
  return ZVCustomAlertWindowConfig(QIcon(), std::make_shared<MASGenerator>(), std::make_shared<MASGenerator>(),
                                   ZVCustomAlertButtonConfig::empty(), ZVCustomAlertButtonConfig::empty(), nullptr,
                                   nullptr, std::nullopt, std::nullopt);
}
