#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "EventLoop.h"
#include "PrivateSessionBus.h"
#include "desktop/DistributedNotificationCenter.h"

// Runs delayed work only when the test says so: "after the delay" is a
// step of the test, not a wait.
class ManualScheduler {
 public:
  std::function<void(double, std::function<void()>)> function() {
    return [this](double seconds, std::function<void()> work) { pending_.emplace_back(seconds, std::move(work)); };
  }
  const std::vector<std::pair<double, std::function<void()>>>& pending() const { return pending_; }
  // Runs everything scheduled so far (and nothing scheduled meanwhile).
  void runAll() {
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& [seconds, work] : due) work();
  }

 private:
  std::vector<std::pair<double, std::function<void()>>> pending_;
};

// The application and a sibling application, each with its own connection
// and notification centre on the private bus.
class BusFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SESSION_BUS();
    appConnection_ = std::make_unique<QDBusConnection>(PrivateSessionBus::shared().connect(QStringLiteral("app")));
    siblingConnection_ =
        std::make_unique<QDBusConnection>(PrivateSessionBus::shared().connect(QStringLiteral("sibling")));
    ASSERT_TRUE(appConnection_->isConnected());
    ASSERT_TRUE(siblingConnection_->isConnected());
    appCenter_ = std::make_unique<DistributedNotificationCenter>(*appConnection_);
    siblingCenter_ = std::make_unique<DistributedNotificationCenter>(*siblingConnection_);
  }

  void TearDown() override {
    appCenter_.reset();
    siblingCenter_.reset();
    if (appConnection_) PrivateSessionBus::disconnect(*appConnection_);
    if (siblingConnection_) PrivateSessionBus::disconnect(*siblingConnection_);
  }

  // Broadcasts a marker from `from` and waits until `to` heard it. Signals
  // from one connection arrive in order, so everything `from` sent before
  // has been delivered to `to` by then.
  bool flush(DistributedNotificationCenter& from, DistributedNotificationCenter& to) {
    bool heard = false;
    const QString marker = QStringLiteral("TestMarker%1").arg(++markers_);
    const auto id = to.addObserver(marker, [&](const DistributedNotification&) { heard = true; });
    from.post(marker);
    const bool done = processEventsUntil([&] { return heard; });
    to.removeObserver(id);
    return done;
  }

  std::unique_ptr<QDBusConnection> appConnection_;
  std::unique_ptr<QDBusConnection> siblingConnection_;
  std::unique_ptr<DistributedNotificationCenter> appCenter_;
  std::unique_ptr<DistributedNotificationCenter> siblingCenter_;
  int markers_ = 0;
};
