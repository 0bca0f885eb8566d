/*
 * Builds alerts for tests and drives them with simulated mouse and key input. The look lives in
 * one shared manager, so the fixture applies a plain one before a test body runs and clears the
 * styles after it. A test makes an alert, presses its buttons or keys, and reads the results the
 * recorder kept in order of arrival.
 */
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "SheetTestSupport.h"
#include "uikit/EmptyAttributedStringGenerator.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindowImpl.h"

// Alerts shown with a look whose text styles keep the texts as they are;
// the manager's look is restored afterwards.
class AlertTest : public ::testing::Test {
 protected:
  void SetUp() override { ZVAlertsManager::shared().applyStyles(plainLook()); }
  void TearDown() override {
    ZVAlertsManager::shared().setStyles(std::nullopt);
    // Objects released with deleteLater() wait for the event loop, so they are destroyed here
    // instead of living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static ZVCustomAlertWindowConfig plainLook() {
    auto plain = std::make_shared<EmptyAttributedStringGenerator>();
    return ZVCustomAlertWindowConfig(QIcon(), plain, plain, ZVCustomAlertButtonConfig::empty(),
                                     ZVCustomAlertButtonConfig::empty(), nullptr, nullptr, std::nullopt,
                                     std::nullopt);
  }

  static std::shared_ptr<ZVAlert> makeAlert(const QStringList& titles, const QString& message = QStringLiteral("Q")) {
    auto alert = ZVAlert::make();
    alert->setMessageText(message);
    alert->setInformativeText(QStringLiteral("Details"));
    for (const QString& title : titles) alert->addButtonWithTitle(title);
    return alert;
  }

  static ZVCustomAlertWindowImpl& impl(const ZVAlert& alert) {
    return dynamic_cast<ZVCustomAlertWindowImpl&>(alert.customAlertWindow());
  }

  static HoverCustomButton* responseButton(const ZVAlert& alert, int index) {
    ZVCustomAlertWindowImpl& window = impl(alert);
    // index must be 0 to 2; it is not checked.
    const HoverCustomButton* buttons[] = {window.firstButton(), window.secondButton(), window.thirdButton()};
    return const_cast<HoverCustomButton*>(buttons[index]);
  }

  // A click through the window system on the middle of `widget`.
  static void click(QWidget& widget) {
    QWidget& window = *widget.window();
    // The event goes to the native window, which must exist by now, so the point is given in
    // window coordinates.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget.mapTo(&window, widget.rect().center()));
  }

  static void pressButton(const ZVAlert& alert, int index) { click(*responseButton(alert, index)); }

  // A key typed where the focus is, which must be inside the alert.
  static void pressKey(const ZVAlert& alert, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    // A failed assertion leaves only this helper: no key is sent, but the calling test runs on.
    ASSERT_TRUE(focus && (focus == alert.window() || alert.window()->isAncestorOf(focus)));
    QTest::keyClick(focus, key);
  }

  static bool isListed(const ZVAlert& alert) {
    for (const auto& listed : ZVAlertsManager::shared().alerts()) {
      if (listed.get() == &alert) return true;
    }
    return false;
  }
};

// Collects the results handlers receive.
struct Results {
  std::vector<NSModalResponse> values;
  ZVAlert::CompletionHandler handler() {
    // The handler holds a pointer to this object, which must outlive it and stay in place.
    return [this](NSModalResponse result) { values.push_back(result); };
  }
};
