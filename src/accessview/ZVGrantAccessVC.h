#pragma once

#include "accessview/GrantAccessHelpViewConfig.h"
#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AttributedStringGenerator;

// The reusable panel that asks for full disk access or confirms it: an
// illustration or a logo on the left, title, description, a link and an
// action button on the right. Everything it shows comes from its
// configurator; assigning one redraws the panel.
class ZVGrantAccessVC : public QObject {
  Q_OBJECT

 public:
  // Constants, in points, of the classic layout.
  struct LayoutConfigurator {
    double leftContainerWidth = 0;
    double leftContainerHeight = 0;
    double distanceBetweenContainers = 0;
    double rightContainerTopDistance = 0;
    double leftContainerTopDistance = 0;
    double leftContainerLeadingDistance = 0;
    std::optional<double> rightContainerWidth;
    double titleTrailing = 0;
    double descriptionTrailing = 0;
    double descriptionTopDistance = 0;
    double linkBtnTopDistance = 0;
    double actionBtnTopDistance = 0;
    double linkBtnLeadingDistance = 0;
    double actionBtnLeadingDistance = 0;
    double titleLeadingDistance = 0;
    double descriptionLeadingDistance = 0;
    double leftContainerBottomDistance = 0;
    double rightContainerTrailingDistance = 0;
    double activeButtonWidth = 0;
  };

  struct LogoViewConfigurator {
    std::optional<QColor> logoContainerColor;
    double logoContainerCornerRadius = 0;
    QPointer<QWidget> logoView;
    std::function<void(QWidget* logoView)> logoAnimationAction;
    double logoContainerHeight = 0;
    double logoContainerWidth = 0;
    double logoContainerBottomDistance = 0;
  };

  struct Configurator {
    std::shared_ptr<const AttributedStringGenerator> titleStyle;
    std::shared_ptr<const AttributedStringGenerator> descriptionStyle;
    CustomButtonStyleModifierRef actionBtnStyle;
    HoverCustomButton::ImagesSet actionButtonImgSet;
    LayoutConfigurator layoutConfigurator;
    QIcon leftImage;
    GrantAccessHelpViewConfig grantAccessHelpViewConfig;
    QString titleString;
    std::optional<QString> titleStringSimplified;
    QString descriptionString;
    QString linkString;
    QString btnTitle;
    std::shared_ptr<const AttributedStringGenerator> linkBtnStyle;
    std::optional<QColor> linkBtnColor;
    std::optional<QUrl> linkBtnURL;
    bool hideActionButton = false;
    std::function<void()> actionBtnAction;
    std::optional<LogoViewConfigurator> logoViewConfigurator;
    bool hideLogoView = false;
    QString noAccessNeededString;
    std::shared_ptr<const AttributedStringGenerator> noAccessNeededStyle;
    bool useSimplifiedLayout = false;
  };

  ZVGrantAccessVC();
  ~ZVGrantAccessVC() override;

  // The panel's view, made on first use; the caller places (and so owns) it.
  QWidget* view();

  const std::optional<Configurator>& configurator() const { return configurator_; }
  void setConfigurator(std::optional<Configurator> configurator);

 private:
  std::optional<Configurator> configurator_;
  QPointer<QWidget> view_;
};
