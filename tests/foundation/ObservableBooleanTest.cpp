#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CompoundConnectableObservableBoolean.h"
#include "foundation/CompoundObservableBoolean.h"
#include "foundation/InversedObservableBoolean.h"
#include "foundation/ObservableBooleanWithBlock.h"
#include "foundation/SimpleObservableBoolean.h"

namespace {

using Log = std::vector<std::string>;

// Records who was told, by whom and what the sender read at that moment.
class RecordingListener : public ObservableBooleanListener {
 public:
  RecordingListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void observableBooleanValueChanged(ObservableBoolean& sender) override {
    log_.push_back(name_);
    senders.push_back(&sender);
    values.push_back(sender.value());
  }
  std::vector<ObservableBoolean*> senders;
  std::vector<bool> values;

 private:
  std::string name_;
  Log& log_;
};

std::shared_ptr<RecordingListener> listenTo(ObservableBoolean& observable, const std::string& name, Log& log) {
  auto listener = std::make_shared<RecordingListener>(name, log);
  observable.addWithListener(listener);
  return listener;
}

std::shared_ptr<SimpleObservableBoolean> simple(bool value) { return std::make_shared<SimpleObservableBoolean>(value); }

size_t registrations(const SimpleObservableBoolean& observable) {
  return observable.listeners().weakDelegates().size();
}

TEST(SimpleObservableBoolean, TellsListenersOnlyOnRealChangesNewestFirst) {
  Log log;
  auto observable = simple(false);
  auto a = listenTo(*observable, "A", log);
  auto b = listenTo(*observable, "B", log);
  auto c = listenTo(*observable, "C", log);

  observable->setValue(false);
  EXPECT_TRUE(log.empty());

  observable->setValue(true);
  EXPECT_EQ(log, (Log{"C", "B", "A"}));
  EXPECT_EQ(a->senders, std::vector<ObservableBoolean*>{observable.get()});
  EXPECT_EQ(a->values, std::vector<bool>{true}) << "listeners read the new value";

  log.clear();
  observable->setValue(true);
  EXPECT_TRUE(log.empty());
}

TEST(SimpleObservableBoolean, DropsDestroyedListenersAndHandlesDoubleRegistration) {
  Log log;
  auto observable = simple(false);
  auto a = listenTo(*observable, "A", log);
  auto b = listenTo(*observable, "B", log);
  observable->addWithListener(a);
  b.reset();

  observable->setValue(true);
  EXPECT_EQ(log, (Log{"A", "A"}));
  EXPECT_EQ(registrations(*observable), 2u);

  RecordingListener stranger("stranger", log);
  observable->removeWithListener(&stranger);
  EXPECT_EQ(registrations(*observable), 2u);
  observable->removeWithListener(a.get());
  EXPECT_EQ(registrations(*observable), 0u);
  log.clear();
  observable->setValue(false);
  EXPECT_TRUE(log.empty());
}

TEST(CompoundObservableBoolean, RecomputesOnEitherOperandAndTellsOnlyOnChange) {
  Log log;
  auto first = simple(false);
  auto second = simple(true);
  auto both = CompoundObservableBoolean::create(first, second, [](bool a, bool b) { return a && b; });
  auto listener = listenTo(*both, "L", log);
  EXPECT_FALSE(both->value());

  first->setValue(true);
  EXPECT_TRUE(both->value());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(listener->senders.back(), both.get());

  first->setValue(true);
  EXPECT_EQ(log.size(), 1u);

  second->setValue(false);
  EXPECT_FALSE(both->value());
  EXPECT_EQ(log.size(), 2u);

  first->setValue(false);  // still false: nobody is told
  EXPECT_EQ(log.size(), 2u);
}

TEST(CompoundObservableBoolean, ReadyMadeConditions) {
  struct Case {
    bool first, second, andValue, orValue, notOfFirst;
  };
  const Case cases[] = {
      {false, false, false, false, true},
      {false, true, false, true, true},
      {true, false, false, true, false},
      {true, true, true, true, false},
  };
  for (const Case& c : cases) {
    auto first = simple(!c.first);
    auto second = simple(!c.second);
    auto andValue = CompoundObservableBoolean::makeAnd(first, second);
    auto orValue = CompoundObservableBoolean::makeOr(first, second);
    auto notValue = CompoundObservableBoolean::makeNot(first);
    first->setValue(c.first);
    second->setValue(c.second);
    EXPECT_EQ(andValue->value(), c.andValue);
    EXPECT_EQ(orValue->value(), c.orValue);
    EXPECT_EQ(notValue->value(), c.notOfFirst);
  }
}

TEST(CompoundObservableBoolean, NotListensTwiceToItsOperandButTellsOncePerChange) {
  Log log;
  auto operand = simple(false);
  auto notValue = CompoundObservableBoolean::makeNot(operand);
  auto listener = listenTo(*notValue, "L", log);
  EXPECT_EQ(registrations(*operand), 2u);
  EXPECT_TRUE(notValue->value());

  operand->setValue(true);
  EXPECT_FALSE(notValue->value());
  EXPECT_EQ(log.size(), 1u);
}

TEST(CompoundObservableBoolean, OperandsHoldTheCompoundWeakly) {
  auto first = simple(false);
  auto second = simple(false);
  std::weak_ptr<CompoundObservableBoolean> watch = CompoundObservableBoolean::makeOr(first, second);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(registrations(*first), 1u);
  first->setValue(true);  // the walk drops the dead entry
  EXPECT_EQ(registrations(*first), 0u);
  EXPECT_EQ(registrations(*second), 1u);
}

TEST(CompoundConnectableObservableBoolean, FollowsTheFirstOperandUntilASecondIsConnected) {
  Log log;
  auto first = simple(true);
  auto connectable =
      CompoundConnectableObservableBoolean::create(first, [](bool a, bool b) { return a && b; });
  auto listener = listenTo(*connectable, "L", log);
  EXPECT_TRUE(connectable->value());
  first->setValue(false);
  EXPECT_FALSE(connectable->value());
  first->setValue(true);
  EXPECT_TRUE(connectable->value());
  EXPECT_EQ(log.size(), 2u);
}

TEST(CompoundConnectableObservableBoolean, ConnectingRecomputesAtOnceAndTellsOnlyOnChange) {
  struct Case {
    const char* name;
    bool first;
    bool second;
    bool valueAfter;
    size_t told;
  };
  const Case cases[] = {
      {"true and false changes it", true, false, false, 1},
      {"true and true keeps it", true, true, true, 0},
      {"false and true keeps it", false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    auto first = simple(c.first);
    auto second = simple(c.second);
    auto connectable =
        CompoundConnectableObservableBoolean::create(first, [](bool a, bool b) { return a && b; });
    auto listener = listenTo(*connectable, "L", log);
    connectable->setObservable2(second);
    EXPECT_EQ(connectable->value(), c.valueAfter);
    EXPECT_EQ(log.size(), c.told);
  }
}

TEST(CompoundConnectableObservableBoolean, ListensOnceToTheSecondOperandAndCanBeDisconnected) {
  Log log;
  auto first = simple(true);
  auto second = simple(true);
  auto connectable = CompoundConnectableObservableBoolean::create(first, [](bool a, bool b) { return a && b; });
  auto listener = listenTo(*connectable, "L", log);
  connectable->setObservable2(second);
  connectable->setObservable2(second);
  EXPECT_EQ(registrations(*second), 1u);
  EXPECT_EQ(connectable->observable2(), second);

  second->setValue(false);
  EXPECT_FALSE(connectable->value());
  EXPECT_EQ(log.size(), 1u);

  connectable->setObservable2(nullptr);
  EXPECT_TRUE(connectable->value()) << "back to following the first operand";
  EXPECT_EQ(log.size(), 2u);
}

TEST(InversedObservableBoolean, ReadsTheNegationAndTellsOnEverySourceChange) {
  Log log;
  auto source = simple(true);
  auto inverse = InversedObservableBoolean::create(source);
  auto listener = listenTo(*inverse, "L", log);
  EXPECT_FALSE(inverse->value());

  source->setValue(false);
  source->setValue(false);
  source->setValue(true);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(listener->values, (std::vector<bool>{true, false}));
  EXPECT_EQ(listener->senders.front(), inverse.get());
}

TEST(ObservableBooleanWithBlock, RunsTheBlockOnEachChangeOfItsOwnSourceOnly) {
  auto source = simple(false);
  std::vector<bool> seen;
  auto adapter = ObservableBooleanWithBlock::create(source, [&seen](bool value) { seen.push_back(value); });
  EXPECT_TRUE(seen.empty()) << "not called at creation";

  source->setValue(true);
  source->setValue(true);
  source->setValue(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  SimpleObservableBoolean other(true);
  adapter->observableBooleanValueChanged(other);
  EXPECT_EQ(seen.size(), 2u);

  adapter.reset();
  source->setValue(true);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(ObservableBooleans, RefuseMissingArguments) {
  auto source = simple(false);
  auto condition = [](bool a, bool b) { return a || b; };
  EXPECT_EQ(CompoundObservableBoolean::create(nullptr, source, condition), nullptr);
  EXPECT_EQ(CompoundObservableBoolean::create(source, nullptr, condition), nullptr);
  EXPECT_EQ(CompoundObservableBoolean::create(source, source, nullptr), nullptr);
  EXPECT_EQ(CompoundConnectableObservableBoolean::create(nullptr, condition), nullptr);
  EXPECT_EQ(CompoundConnectableObservableBoolean::create(source, nullptr), nullptr);
  EXPECT_EQ(InversedObservableBoolean::create(nullptr), nullptr);
  EXPECT_EQ(ObservableBooleanWithBlock::create(nullptr, [](bool) {}), nullptr);
  EXPECT_EQ(ObservableBooleanWithBlock::create(source, nullptr), nullptr);
  EXPECT_EQ(registrations(*source), 0u);
}

}  // namespace
