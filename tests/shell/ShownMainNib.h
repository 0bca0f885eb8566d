#pragma once

#include <QDBusConnection>
#include <functional>
#include <memory>

#include "EventLoop.h"
#include "desktop/DistributedNotificationCenter.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/MainNib.h"
#include "shell/StartScanningInLaunchedAppManager.h"

// The whole main window woken and shown, with settings in memory, no
// sibling bus and delayed work that never runs by itself.
struct ShownMainNib {
  ShownMainNib()
      : center(QDBusConnection(QStringLiteral("not-connected"))),
        manager(center, [](double, std::function<void()>) {}) {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    nib = std::make_unique<MainNib>(manager, [](double, std::function<void()>) {});
    nib->awake();
    nib->delegate().applicationWillFinishLaunching();
  }
  void show() {
    nib->window().show();
    nib->window().activateWindow();
    processEventsUntil([&] { return nib->window().isVisible(); });
  }

  DistributedNotificationCenter center;
  StartScanningInLaunchedAppManager manager;
  std::unique_ptr<MainNib> nib;
};
