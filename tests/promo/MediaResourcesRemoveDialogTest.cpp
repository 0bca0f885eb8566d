#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "promo/ZVCustomSpinner.h"
#include "promo/ZVMediaResourcesCheckboxButtton.h"
#include "promo/ZVMediaResourcesRemoveDialogWC.h"
#include "promo/ZVMediaResourcesRemoveDialogWCListener.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/CustomControlButton.h"
#include "uikit/WindowWithCustomControls.h"

namespace media_dialog_test {

using Dialog = ZVMediaResourcesRemoveDialogWC;

// Marks every text it styles, so that a styled text shows.
struct Bracketing : AttributedStringGenerator {
  AttributedString convert(const QString& text) const override { return {'[' + text + ']', {}}; }
  QString escape(const QString& text) const override { return text; }
};

struct CountingSpinner : ZVCustomSpinner {
  int starts = 0;
  int stops = 0;
  void startAnimation() override { ++starts; }
  void stopAnimation() override { ++stops; }
};

struct Choice {
  Dialog* dialog;
  bool didContinue;
  bool dontShowAgain;
  bool operator==(const Choice&) const = default;
};

struct RecordingListener : ZVMediaResourcesRemoveDialogWCListener {
  std::vector<Choice> choices;
  void mediaResourcesRemoveDialog(Dialog& dialog, bool didChooseContinue, bool dontShowAgain) override {
    choices.push_back({&dialog, didChooseContinue, dontShowAgain});
  }
};

QIcon paint(QColor color, int side, int width = 0) {
  QPixmap pixmap(width ? width : side, side);
  pixmap.fill(color);
  return QIcon(pixmap);
}

Dialog::Configurator configurator() {
  auto style = std::make_shared<Bracketing>();
  Dialog::Configurator value;
  value.continueBtnTitle = QStringLiteral("Remove");
  value.skipBtnTitle = QStringLiteral("Keep");
  value.checkBoxTitle = QStringLiteral("Don't ask again");
  value.generalTitle = QStringLiteral("Media caches");
  value.subTitle = QStringLiteral("Trevant");
  value.message = QStringLiteral("Cached previews and thumbnails take 1.2 GB. They are made again when needed.");
  value.checkBoxTextStyle = value.windowTitleStyle = value.titleStyle = value.subTitleStyle = style;
  value.bodyMessageLabelStyle = value.statusLabelStyle = style;
  value.controlsTop = 10;
  value.controlsLeading = 12;
  value.windowCornerRadius = 24;
  value.applicationIcon = paint(QColor(0x53, 0xa5, 0xff), 64);
  value.bodyImageView = paint(QColor(0xe1, 0xeb, 0xf5), 112);
  value.checkboxImage = paint(Qt::white, 16);
  value.checkboxAlternateImage = paint(Qt::green, 16);
  auto* background = new ColoredView;
  background->setBackgroundColor(QColor(0x1d, 0x2a, 0x38));
  value.backgroundView = background;
  value.footerViewColor = QColor(0x02, 0x1a, 0x33, 0x52);
  value.continueButtonImgSet = {paint(QColor(0x53, 0xa5, 0xff), 40, 136), QIcon(), QIcon()};
  value.skipButtonImgSet = {paint(QColor(0x40, 0x50, 0x60), 40, 136), QIcon(), QIcon()};
  value.spinnerView = new CountingSpinner;
  return value;
}

TEST(MediaResourcesRemoveDialog, EveryChoiceGoesToTheListenerWithTheCheckboxAndTheWindowStays) {
  struct Case {
    const char* name;
    bool ticked;
    void (Dialog::*press)();
    bool didContinue;
  };
  const Case cases[] = {
      {"continue", false, &Dialog::onConttinueButtonPressed, true},
      {"continue ticked", true, &Dialog::onConttinueButtonPressed, true},
      {"skip", false, &Dialog::onSkipButtonPressed, false},
      {"skip ticked", true, &Dialog::onSkipButtonPressed, false},
      {"close ticked", true, &Dialog::performClose, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog dialog;
    dialog.setConfigurator(configurator());
    auto listener = std::make_shared<RecordingListener>();
    dialog.setListener(listener);
    dialog.window()->show();
    dialog.dontShowAgainBtn()->setChecked(c.ticked);
    (dialog.*c.press)();
    EXPECT_EQ(listener->choices, (std::vector<Choice>{{&dialog, c.didContinue, c.ticked}}));
    EXPECT_TRUE(dialog.window()->isVisible());
  }
}

TEST(MediaResourcesRemoveDialog, TheRealControlsReportAndAGoneListenerHearsNothing) {
  Dialog dialog;
  dialog.setConfigurator(configurator());
  auto listener = std::make_shared<RecordingListener>();
  dialog.setListener(listener);
  dialog.window()->show();
  QTest::mouseClick(dialog.dontShowAgainBtn(), Qt::LeftButton);
  QTest::mouseClick(dialog.skipBtn(), Qt::LeftButton);
  QTest::mouseClick(dialog.continueBtn(), Qt::LeftButton);
  dialog.window()->buttons().at(NSWindowButton::closeButton)->click();
  EXPECT_EQ(listener->choices,
            (std::vector<Choice>{{&dialog, false, true}, {&dialog, true, true}, {&dialog, false, true}}));
  EXPECT_TRUE(dialog.window()->isVisible());

  listener.reset();
  dialog.onConttinueButtonPressed();
  dialog.performClose();
  EXPECT_TRUE(dialog.window()->isVisible());
}

TEST(MediaResourcesRemoveDialog, ShowProgressLocksTheButtonsAndRunsTheStatusLine) {
  Dialog dialog;
  dialog.window()->show();
  EXPECT_TRUE(dialog.statusLabel()->isHidden());
  EXPECT_TRUE(dialog.spinnerView()->isHidden());

  dialog.showProgress(QStringLiteral("Removing"), true);
  EXPECT_EQ(dialog.statusLabel()->stringValue(), QStringLiteral("Removing")) << "unstyled before a configurator";
  EXPECT_TRUE(dialog.statusLabel()->isVisible());
  EXPECT_FALSE(dialog.continueBtn()->isEnabled());

  dialog.setConfigurator(configurator());
  auto* spinner = static_cast<CountingSpinner*>(dialog.spinner());
  ASSERT_NE(spinner, nullptr);
  for (const bool inProgress : {true, false, true}) {
    SCOPED_TRACE(inProgress);
    dialog.showProgress(QStringLiteral("Removing"), inProgress);
    EXPECT_EQ(dialog.continueBtn()->isEnabled(), !inProgress);
    EXPECT_EQ(dialog.skipBtn()->isEnabled(), !inProgress);
    EXPECT_EQ(dialog.statusLabel()->isVisible(), inProgress);
    EXPECT_EQ(dialog.spinnerView()->isVisible(), inProgress);
    EXPECT_EQ(dialog.statusLabel()->stringValue(), QStringLiteral("[Removing]"));
  }
  EXPECT_EQ(spinner->starts, 2);
  EXPECT_EQ(spinner->stops, 1);
  EXPECT_EQ(spinner->parentWidget(), dialog.spinnerView());
}

TEST(MediaResourcesRemoveDialog, TheConfiguratorStylesEveryTextAndKeepsViewsItAlreadyInstalled) {
  Dialog dialog;
  Dialog::Configurator value = configurator();
  value.subTitle.reset();
  dialog.setConfigurator(value);
  EXPECT_EQ(dialog.titleLabel()->stringValue(), QStringLiteral("[Media caches]"));
  EXPECT_EQ(dialog.windowTitle()->stringValue(), QStringLiteral("[Media caches]"));
  EXPECT_EQ(dialog.subTitleLabel()->stringValue(), QString()) << "no subtitle shows an empty one";
  EXPECT_EQ(dialog.bodyMessageLabel()->stringValue(), '[' + value.message + ']');
  EXPECT_EQ(dialog.dontShowAgainBtn()->attributedTitle().text, QStringLiteral("[Don't ask again]"));
  EXPECT_EQ(dialog.continueBtn()->title(), QStringLiteral("Remove"));
  EXPECT_EQ(dialog.skipBtn()->title(), QStringLiteral("Keep"));
  EXPECT_EQ(dialog.window()->controlsLeading(), 12);
  EXPECT_EQ(dialog.window()->controlsTop(), 10);
  EXPECT_FALSE(dialog.footerView()->backgroundColor().has_value());
  EXPECT_EQ(dialog.footerBackgroundView()->backgroundColor(), value.footerViewColor);
  EXPECT_EQ(dialog.footerBackgroundView()->cornerRadius(), 24);
  EXPECT_EQ(dialog.footerBackgroundView()->maskedCorners(), 3u);
  EXPECT_EQ(dialog.footerContentTopSpace(), 0);

  QWidget* background = dialog.backgroundView();
  ZVCustomSpinner* spinner = dialog.spinner();
  dialog.setConfigurator(value);
  EXPECT_EQ(dialog.backgroundView(), background);
  EXPECT_EQ(dialog.spinner(), spinner);
  EXPECT_EQ(dialog.backgroundContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
            QList<QWidget*>{background});
  EXPECT_EQ(dialog.spinnerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), QList<QWidget*>{spinner});

  const Dialog::Configurator replaced = configurator();
  dialog.setConfigurator(replaced);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialog.backgroundContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
            QList<QWidget*>{replaced.backgroundView.data()});
  EXPECT_EQ(dialog.spinnerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
            QList<QWidget*>{replaced.spinnerView.data()});
}

TEST(MediaResourcesRemoveDialog, TheCheckboxPadsItsTitleByFourPoints) {
  ZVMediaResourcesCheckboxButtton box;
  EXPECT_EQ(box.cellClass().textPaddingLeft(), 4.0);
  EXPECT_EQ(box.cellClass().textPaddingTop(), 0.0);
  const int bare = box.intrinsicContentSize().width();
  EXPECT_EQ(bare, ZVMediaResourcesCheckboxButtton::kImageSide + 8);
  box.setAttributedTitle({QStringLiteral("Don't ask again"), {}});
  EXPECT_GT(box.intrinsicContentSize().width(), bare + 40);
}

TEST(MediaResourcesRemoveDialog, RendersIdleAndWorking) {
  Dialog dialog;
  dialog.setConfigurator(configurator());
  dialog.window()->show();
  for (const bool working : {false, true}) {
    dialog.showProgress(QStringLiteral("Removing media caches…"), working);
    const QImage image = dialog.window()->grab().toImage();
    EXPECT_EQ(image.size(), dialog.window()->size());
    // The continue button's face is painted from its image.
    const QPoint middle = dialog.continueBtn()->mapTo(dialog.window(), dialog.continueBtn()->rect().center());
    EXPECT_NE(image.pixelColor(middle), QColor(0x1d, 0x2a, 0x38));
    if (const QByteArray dir = qgetenv("TREVANT_SHOTS"); !dir.isEmpty()) {
      image.save(dir + (working ? "/media-working.png" : "/media-idle.png"));
    }
  }
}

}  // namespace media_dialog_test
